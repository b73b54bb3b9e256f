#pragma once

#include "PanelContract.h"

// The save carried out and in: the export panel (the code, wrapped and selectable, a copy button, the file
// written beside the save) and the import panel (a field the player pastes a code into, what it holds, a
// confirmation, or why it is refused). Both open from the settings (their contract has the ways in) and
// close by their cross or Escape.
namespace qv::save_transfer {

inline constexpr ViewName kExportPanel{"SaveTransferUI/exportPanel"};
inline constexpr ViewName kExportCode{"SaveTransferUI/exportCodeText"};
inline constexpr ViewName kExportFile{"SaveTransferUI/exportFileText"};
inline constexpr ViewName kCopy{"SaveTransferUI/copyButton", ViewUse::Click};
inline constexpr ViewName kExportClose{"SaveTransferUI/exportCloseButton", ViewUse::Click};

inline constexpr ViewName kImportPanel{"SaveTransferUI/importPanel"};
inline constexpr ViewName kImportField{"SaveTransferUI/importCodeField"};
inline constexpr ViewName kPaste{"SaveTransferUI/pasteButton", ViewUse::Click};
inline constexpr IndexedViewName kImportFigures{"SaveTransferUI/importFigureTexts/{}", {5, 5}};
inline constexpr ViewName kImportMessage{"SaveTransferUI/importMessageText"};
inline constexpr ViewName kConfirm{"SaveTransferUI/confirmButton", ViewUse::Click};
inline constexpr ViewName kImportClose{"SaveTransferUI/importCloseButton", ViewUse::Click};

inline constexpr TextName kExportTitle{"saveTransfer.exportSave"};
inline constexpr TextName kExportHint{"saveTransfer.exportHint"};
inline constexpr TextName kCopyWord{"saveTransfer.copy"};
inline constexpr TextName kCopiedWord{"saveTransfer.copied"};
inline constexpr TextName kSavedAsWord{"saveTransfer.savedAs"};

inline constexpr TextName kImportTitle{"saveTransfer.importSave"};
inline constexpr TextName kPasteWord{"saveTransfer.pasteCode"};
inline constexpr TextName kPasteButtonWord{"saveTransfer.paste"};
inline constexpr TextName kHoldsWord{"saveTransfer.codeHolds"};
// The words of the five figures, in the order of kImportFigures.
inline constexpr TextName kFigureWords[] = {{"saveTransfer.womanWord"},
                                            {"saveTransfer.babyWord"},
                                            {"saveTransfer.pregnancyWeek"},
                                            {"saveTransfer.energyWord"},
                                            {"saveTransfer.diamondsWord"}};
inline constexpr TextName kReplaceWarning{"saveTransfer.replaceWarning"};
inline constexpr TextName kConfirmWord{"saveTransfer.confirmImport"};
inline constexpr TextName kRefusedWord{"saveTransfer.codeRefused"};

inline constexpr ViewName kExportViews[] = {kExportPanel, kExportCode, kExportFile, kCopy, kExportClose};
inline constexpr TextName kExportTexts[] = {kExportTitle, kExportHint, kCopyWord, kCopiedWord, kSavedAsWord};
inline constexpr PanelContract kExportContract{
    .panel = "SaveExportPanel", .views = kExportViews, .texts = kExportTexts};

inline constexpr ViewName kImportViews[] = {kImportPanel,   kImportField, kPaste,
                                            kImportMessage, kConfirm,     kImportClose};
inline constexpr IndexedViewName kImportLists[] = {kImportFigures};
inline constexpr TextName kImportTexts[] = {
    kImportTitle,    kPasteWord,      kPasteButtonWord, kHoldsWord,      kFigureWords[0], kFigureWords[1],
    kFigureWords[2], kFigureWords[3], kFigureWords[4],  kReplaceWarning, kConfirmWord,    kRefusedWord};
inline constexpr PanelContract kImportContract{
    .panel = "SaveImportPanel", .views = kImportViews, .lists = kImportLists, .texts = kImportTexts};

}  // namespace qv::save_transfer
