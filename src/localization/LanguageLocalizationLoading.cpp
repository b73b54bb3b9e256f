#include "localization/LanguageLocalizationLoading.h"

#include "localization/LanguageLocalizationBase.h"
#include "localization/TextCatalogue.h"

namespace qv {

void LanguageLocalizationLoading::Awake() {
    static const char* kWords[] = {"gameName.titleWord1", "gameName.titleWord2", "gameName.titleWord3"};
    Language language = LanguageLocalizationBase::currentLanguage();
    for (size_t i = 0; i < gameName.size() && i < std::size(kWords); ++i) {
        gameName[i]->SetText(TextCatalogue::Current().Get(kWords[i], language));
    }
}

}  // namespace qv
