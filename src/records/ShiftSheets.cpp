/*
 * Registers the two shift sheets under their menu item names. Each sits in a wrapper that creates
 * the sheet over the active window on Prepare and keeps it only when the sheet's prepare call
 * allows showing. On ShowModal the wrapper runs the kept sheet modally and then destroys it.
 */
#include "records/ShiftSheets.h"

#include <QApplication>
#include <memory>

#include "core/MenuSheets.h"
#include "records/frmShiftOperations.h"
#include "records/frmShiftReport.h"

namespace {

// A sheet created on Prepare, whose load decides whether it is shown.
template <typename Sheet>
class ShiftMenuSheet : public IMenuSheet {
  public:
    bool Prepare() override {
        m_sheet = std::make_unique<Sheet>(QApplication::activeWindow());
        const bool show = m_sheet->prepare();
        if (!show) m_sheet.reset();
        return show;
    }
    void ShowModal() override {
        // With no kept sheet, because Prepare was not called or was refused, nothing is shown.
        if (!m_sheet) return;
        m_sheet->exec();
        m_sheet.reset();
    }

  private:
    std::unique_ptr<Sheet> m_sheet;
};

}  // namespace

void RegisterShiftMenuSheets() {
    RegisterMenuSheet(QStringLiteral("mnuShiftOperating"),
                      [] { return std::make_unique<ShiftMenuSheet<frmShiftOperations>>(); });
    RegisterMenuSheet(QStringLiteral("mnuRetrieveShift"),
                      [] { return std::make_unique<ShiftMenuSheet<frmShiftReport>>(); });
}
