#pragma once
// The rules of the download dialog, without widgets: the list of areas, the two modes, the
// flags a selection gives (with the temperature rule), the confirmation, the download itself,
// and when the dialog may close. While the dialog is open the main window's File, Setup,
// C and C and Help menus are off and no other unit operation can start.

#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "transfer/DownloadAreas.h"

class clsCommunicationProxy;
class TransferOperation;

class DownloadDialogRules {
  public:
    // Takes the main window's four menus and the unit for the dialog's lifetime.
    DownloadDialogRules();
    // Gives them back (also when the dialog is destroyed without a proper close).
    ~DownloadDialogRules();
    DownloadDialogRules(const DownloadDialogRules&) = delete;
    DownloadDialogRules& operator=(const DownloadDialogRules&) = delete;

    // The 20 entries in area order.
    static QStringList Entries();

    bool IsAllMode() const { return m_all; }
    // Selective mode: the list is enabled and nothing is selected.
    void ChooseSelective();
    // All mode: every entry selected, the list disabled.
    void ChooseAll();
    bool IsSelected(int entry) const { return m_selected.at(size_t(entry)); }
    void SetSelected(int entry, bool selected);

    // The flags of the current choice; with product setup selected and temperature
    // compensation on, the temperature area is added (and its entry selected). nullopt when
    // nothing is selected.
    std::optional<DownloadSelection> BuildFlags();

    // Download clicked: the flags, the confirmation (00000036, titled 00000069), then the
    // download. False when nothing was sent. `running` is told when the download starts and
    // ends, so the window can disable its buttons.
    bool Download(clsCommunicationProxy& proxy, const std::function<void(bool)>& running = {});
    bool IsDownloading() const { return m_downloading; }

    // Closing: refused with 00000069 while a download runs; otherwise the menus come back.
    bool RequestClose();

  private:
    void GiveBack();

    bool m_all = false;
    std::array<bool, kDownloadAreaCount> m_selected{};
    bool m_downloading = false;
    bool m_givenBack = false;
    std::unique_ptr<TransferOperation> m_hold;
};
