/*
 * Runs the two panels that carry a save out as a text code and back in. Export makes the code,
 * shows it and writes it to a file beside the save. Import polls the field each frame: ReadField
 * decodes a changed text into m_pending, and Confirm backs the save up, applies m_pending and
 * raises the restart flag. The clipboard and that flag live in the world's statics. Opening or
 * closing a panel changes its gate, its "IsOpen" bool and UIManager's modal flag together, and
 * these must stay in step.
 */
#include "game/SaveTransferUI.h"

#include <fmt/format.h>

#include "core/Utility.h"
#include "engine/ViewRegistry.h"
#include "engine/World.h"
#include "game/SaveCodeCommands.h"
#include "game/SaveExport.h"
#include "game/SaveSummary.h"
#include "localization/LanguageLocalizationGame.h"
#include "platform/SqliteSaveStore.h"
#include "ui/SettingsPanel.h"
#include "ui/UIManager.h"

namespace qv {

namespace {

// Per game: the clipboard the copy button writes to, and whether an import asked for a new start.
struct TransferState {
    std::shared_ptr<Clipboard> clipboard = std::make_shared<Clipboard>();
    bool restart = false;
};

// The settings make way for a panel opened from them; true when nothing else covers the game then.
bool MakeWayFromSettings() {
    if (SettingsPanel* settings = SettingsPanel::InstanceIfInitialized(); settings && settings->IsShown()) {
        settings->ClosePanel();
    }
    // Asked only after the settings are closed, so that they do not count as the panel in the way.
    return !UIManager::PanelIsOpen();
}

bool SettingsShown() {
    const SettingsPanel* settings = SettingsPanel::InstanceIfInitialized();
    return settings && settings->IsShown();
}

}  // namespace

void SaveTransferUI::UseClipboard(World& world, std::shared_ptr<Clipboard> clipboard) {
    // A null clipboard is ignored and the current one kept, because CurrentClipboard dereferences
    // the pointer without a check.
    if (clipboard) {
        world.Statics<TransferState>().clipboard = std::move(clipboard);
    }
}

Clipboard& SaveTransferUI::CurrentClipboard(World& world) {
    return *world.Statics<TransferState>().clipboard;
}

bool SaveTransferUI::RestartAsked(World& world) {
    return world.Statics<TransferState>().restart;
}

std::filesystem::path SaveTransferUI::ExportFileFor(const std::filesystem::path& save) {
    std::filesystem::path file = save;
    // Only the last extension is replaced: "my.save.db" gives "my.save.code.txt".
    file.replace_extension(".code.txt");
    return file;
}

void SaveTransferUI::Bind(ViewRegistry& views) {
    exportButton = &views.Get(kOwner, "exportButton");
    importButton = &views.Get(kOwner, "importButton");
    exportPanel = &views.Get(kOwner, "exportPanel");
    exportCodeText = &views.Get(kOwner, "exportCodeText");
    exportFileText = &views.Get(kOwner, "exportFileText");
    copyButton = &views.Get(kOwner, "copyButton");
    exportCloseButton = &views.Get(kOwner, "exportCloseButton");
    importPanel = &views.Get(kOwner, "importPanel");
    importCodeField = &views.Get(kOwner, "importCodeField");
    pasteButton = &views.Get(kOwner, "pasteButton");
    // Emptied first, so that binding again does not append a second set of figures behind the old
    // pointers.
    importFigureTexts.clear();
    for (int i = 0; i < kFigures; ++i) {
        importFigureTexts.push_back(&views.Get(kOwner, "importFigureTexts", i));
    }
    importMessageText = &views.Get(kOwner, "importMessageText");
    confirmButton = &views.Get(kOwner, "confirmButton");
    importCloseButton = &views.Get(kOwner, "importCloseButton");
    exportPanel->SetBool("IsOpen", false);
    importPanel->SetBool("IsOpen", false);
    // The gates are handed the button pointers, so they can be set up only after the lookups
    // above.
    m_exportGate = PanelGate{copyButton, exportCloseButton};
    m_importGate = PanelGate{confirmButton, pasteButton, importCloseButton};
    m_exportGate.Close();
    m_importGate.Close();
}

void SaveTransferUI::Initialize() {
    // Views already bound by an earlier call to Bind are kept.
    if (!exportPanel) {
        Bind(world().Views());
    }
    // The ways in sit on the settings: dead while they are closed.
    exportButton->RemoveAllListeners();
    exportButton->AddListener([this] {
        if (SettingsShown()) {
            OpenExport();
        }
    });
    importButton->RemoveAllListeners();
    importButton->AddListener([this] {
        if (SettingsShown()) {
            OpenImport();
        }
    });
    copyButton->RemoveAllListeners();
    copyButton->AddListener([this] {
        // Copies the text on the panel instead of exporting again, so the player gets exactly the
        // code that is shown.
        CurrentClipboard(world()).SetText(exportCodeText->text);
        copyButton->SetBool("Copied", true);
    });
    exportCloseButton->RemoveAllListeners();
    exportCloseButton->AddListener([this] { CloseExport(); });
    pasteButton->RemoveAllListeners();
    // Pasting only fills the field. The next Update sees the changed text and decodes it, the same
    // way as text the front end writes there itself.
    pasteButton->AddListener([this] { importCodeField->SetText(CurrentClipboard(world()).GetText()); });
    confirmButton->RemoveAllListeners();
    confirmButton->AddListener([this] { Confirm(); });
    importCloseButton->RemoveAllListeners();
    importCloseButton->AddListener([this] { CloseImport(); });
    exportButton->SetText(LLG::Get("saveTransfer.exportSave"));
    importButton->SetText(LLG::Get("saveTransfer.importSave"));
}

void SaveTransferUI::OpenExport() {
    // The gate is tested first, so a second call while the panel is open returns without closing
    // the settings.
    if (m_exportGate.IsOpen() || !MakeWayFromSettings()) {
        return;
    }
    std::string code;
    try {
        code = SaveExport::Export(world().Store());
    } catch (const SaveCodeError& e) {
        world().GetLog().Error(fmt::format("SaveTransferUI: the save cannot be exported: {}", e.what()));
        return;  // nothing to show: the panel stays closed, the save as it is
    }
    exportCodeText->SetText(code);
    // Emptied before the file is tried, so it stays empty when the store is not an SQLite one or
    // the write fails. The panel opens with the code in either case.
    exportFileText->SetText("");
    copyButton->SetBool("Copied", false);
    // The file beside the save, written aside and renamed by the console's export.
    if (const auto* store = dynamic_cast<const SqliteSaveStore*>(&world().Store())) {
        const std::filesystem::path file = ExportFileFor(store->Path());
        // The command reports failure through an "error" member of its result, so that member has
        // to be looked at before the file's name is shown.
        const nlohmann::json written = SaveCodeCommands::Export(world(), {"export", file.string()});
        if (written.contains("error")) {
            world().GetLog().Error(fmt::format("SaveTransferUI: {}", written["error"].get<std::string>()));
        } else {
            exportFileText->SetText(file.filename().string());
        }
    }
    m_exportGate.Open();
    exportPanel->SetBool("IsOpen", true);
    UIManager::PanelIsOpen(true);
}

void SaveTransferUI::CloseExport() {
    if (!m_exportGate.IsOpen()) {
        return;  // not on screen: the modal flag belongs to whatever is
    }
    m_exportGate.Close();
    exportPanel->SetBool("IsOpen", false);
    // The code is a whole save as text, so it is not kept in the view once the panel is closed.
    exportCodeText->SetText("");
    UIManager::PanelIsOpen(false);
}

void SaveTransferUI::OpenImport() {
    if (m_importGate.IsOpen() || !MakeWayFromSettings()) {
        return;
    }
    importCodeField->SetText("");
    // Emptied along with the field. If the last code stayed here, pasting the same one again could
    // look like no change and would not be read.
    m_readField.clear();
    m_pending.reset();
    importMessageText->SetText("");
    for (View* figure : importFigureTexts) {
        figure->SetActive(false);
    }
    m_importGate.Open();
    // Set after the gate opens, so that this is the state the button is left in.
    confirmButton->interactable = false;  // until a good code is pasted
    importPanel->SetBool("IsOpen", true);
    UIManager::PanelIsOpen(true);
}

void SaveTransferUI::CloseImport() {
    if (!m_importGate.IsOpen()) {
        return;
    }
    m_importGate.Close();
    // Closing drops a decoded save that was not confirmed; the next opening starts with none.
    m_pending.reset();
    importPanel->SetBool("IsOpen", false);
    UIManager::PanelIsOpen(false);
}

void SaveTransferUI::Update() {
    if (m_importGate.IsOpen()) {
        ReadField();
    }
}

void SaveTransferUI::ReadField() {
    const std::string& field = importCodeField->text;
    // Decoding runs only when the text changes, not every frame. This also leaves a message from a
    // failed Confirm on screen until the player edits the field.
    if (field == m_readField) {
        return;
    }
    m_readField = field;
    // Everything from the previous text is cleared before the new one is judged, so a refused code
    // can never leave an older save waiting behind the confirm button.
    m_pending.reset();
    confirmButton->interactable = false;
    for (View* figure : importFigureTexts) {
        figure->SetActive(false);
    }
    importMessageText->SetText("");
    if (field.find_first_not_of(" \t\r\n") == std::string::npos) {
        return;  // nothing pasted yet
    }
    try {
        std::vector<SavedValue> values = SaveExport::Decode(field);
        const SaveSummary s = SaveSummary::FromValues(values);
        // The order must match the views importFigureTexts/0..4: woman, baby, week, energy,
        // diamonds. Any woman above 3 takes the last name; SaveValueRules allows 0 to 4.
        const std::string figures[kFigures] = {
            LLG::Get(fmt::format("womenNames.{}", s.woman == 0   ? "velisse"
                                                  : s.woman == 1 ? "amelie"
                                                  : s.woman == 2 ? "sara"
                                                  : s.woman == 3 ? "abby"
                                                                 : "amanda")),
            fmt::format("{}", s.baby), fmt::format("{}", s.week), Utility::FormatK(s.energy).value_or("0"),
            Utility::FormatK(s.diamonds).value_or("0")};
        for (int i = 0; i < kFigures; ++i) {
            importFigureTexts[static_cast<size_t>(i)]->SetText(figures[i]);
            importFigureTexts[static_cast<size_t>(i)]->SetActive(true);
        }
        // Stored last, after the summary has read the values, since the move empties the local
        // vector.
        m_pending = std::move(values);
        confirmButton->interactable = true;
    } catch (const SaveCodeError& e) {
        ShowRefused(e.what());
    }
}

void SaveTransferUI::ShowRefused(const std::string& why) {
    importMessageText->SetText(LLG::Get("saveTransfer.codeRefused") + "\n" + why);
}

void SaveTransferUI::Confirm() {
    ReadField();  // a code pasted in this very frame is the one confirmed
    // The claim is asked for last, so a click with no checked save waiting does not reach it.
    if (!m_importGate.IsOpen() || !m_pending || !m_importGate.ClaimPayment()) {
        return;
    }
    // The save as it was goes to a backup first; without one nothing is written.
    if (SaveBackups* backups = world().Services().backups.get()) {
        if (auto* store = dynamic_cast<SqliteSaveStore*>(&world().Store())) {
            try {
                // Must come before Apply, which replaces the values this backup is meant to keep.
                // If it throws, the method ends with the save unchanged and m_pending still held.
                backups->Make(*store, world().Clock().NowUnixMs());
            } catch (const SaveStoreError& e) {
                ShowRefused(std::string("the save could not be backed up first (") + e.what() + ")");
                return;
            }
        }
    }
    const std::vector<SavedValue> values = std::move(*m_pending);
    // Moving out of an optional leaves it engaged with an emptied vector, so it is reset to make
    // the test for a waiting save fail.
    m_pending.reset();
    try {
        SaveExport::Apply(world().Store(), values);
    } catch (const SaveStoreError& e) {
        ShowRefused(e.what());
        return;
    }
    world().GetLog().Write(fmt::format(
        "SaveTransferUI: a save of {} keys imported; the game starts again on it", values.size()));
    CloseImport();
    // Reached only when Apply did not throw, so a failed import never makes the front end start
    // the game again.
    world().Statics<TransferState>().restart = true;
}

}  // namespace qv
