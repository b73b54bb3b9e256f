#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Singleton.h"
#include "engine/View.h"
#include "game/Clipboard.h"
#include "platform/SaveBackups.h"
#include "ui/PanelGate.h"

namespace qv {

class ViewRegistry;
class World;

// The save carried out and in as a text code: the export panel (the code, a copy button, the file written
// beside the save) and the import panel (a pasted code, what it holds, a confirmation). An import is checked
// whole before it is shown; a confirmed one backs the save up, writes the code's save in one change and asks
// the front end to start the game again on it.
//
// A front end reads SaveTransferUI/exportPanel and /importPanel (bool "IsOpen"), /exportCodeText (the code),
// /exportFileText (the file's name, empty without one), /copyButton (bool "Copied" once pressed),
// /importCodeField (the field's text: the front end writes what the player pastes), /importFigureTexts/0..4
// (woman, baby, week, energy, diamonds; `active` while a good code waits), /importMessageText (why a code is
// refused, or why the import failed), and clicks /exportButton and /importButton (on the settings, their
// text the label), /copyButton, /pasteButton (the clipboard into the field), /confirmButton (interactable
// while a good code waits), /exportCloseButton and /importCloseButton.
class SaveTransferUI : public Singleton<SaveTransferUI> {
public:
    static constexpr const char* kOwner = "SaveTransferUI";
    static constexpr int kFigures = 5;

    View* exportButton = nullptr;
    View* importButton = nullptr;
    View* exportPanel = nullptr;
    View* exportCodeText = nullptr;
    View* exportFileText = nullptr;
    View* copyButton = nullptr;
    View* exportCloseButton = nullptr;
    View* importPanel = nullptr;
    View* importCodeField = nullptr;
    View* pasteButton = nullptr;
    std::vector<View*> importFigureTexts;
    View* importMessageText = nullptr;
    View* confirmButton = nullptr;
    View* importCloseButton = nullptr;

    void Bind(ViewRegistry& views);
    void Update() override;

    // Each opens over the game in the settings' place; nothing while another panel covers it.
    void OpenExport();
    void OpenImport();
    void CloseExport();
    void CloseImport();
    bool IsExportShown() const { return m_exportGate.IsOpen(); }
    bool IsImportShown() const { return m_importGate.IsOpen(); }

    // Where the copy button puts the code; the window sets the desktop's, a recording one is there before.
    static void UseClipboard(World& world, std::shared_ptr<Clipboard> clipboard);
    static Clipboard& CurrentClipboard(World& world);
    // True once an import was written: this game must end without its quit calls (they would write its
    // clocks over the imported save) and start again on the save.
    static bool RestartAsked(World& world);
    // The file an export writes beside a save file: "save.db" gives "save.code.txt".
    static std::filesystem::path ExportFileFor(const std::filesystem::path& save);

protected:
    void Initialize() override;

private:
    void ReadField();
    void ShowRefused(const std::string& why);
    void Confirm();

    PanelGate m_exportGate;
    PanelGate m_importGate;
    std::string m_readField;
    std::optional<std::vector<SavedValue>> m_pending;
};

}  // namespace qv
