#pragma once
// The value review sheet: the values of a unit file just opened or created, read only, on two
// grids (Setup areas and C and C areas). OK keeps the file; Cancel, the close box and Alt+F4
// close it through File > Close and close the sheet only when the file was closed.

#include <QDialog>
#include <QTableWidget>
#include <functional>

#include "core/ValueTexts.h"
#include "model/UnitObjectSet.h"

class QPushButton;
class QTabWidget;
class ICellSink;

// File > Close as the shell runs it.
using CloseFileCommand = std::function<void()>;

// A read-only grid whose selection stays on the row where the mouse went down; it does not
// repaint while a mouse button is held.
class ReviewGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit ReviewGrid(QWidget* parent = nullptr);
    // Takes the cells of a filled grid: its row count once, then its texts. Row 0 is the
    // grid's empty fixed header row.
    void Load(const ICellSink& cells);
    // The text of a cell, rows numbered as in the filled grid.
    QString CellText(int row, int column) const;
    // Rows of the filled grid, its header row included.
    int GridRowCount() const { return rowCount() + 1; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int m_pressRow = -1;
};

class frmValueDisplay : public QDialog {
    Q_OBJECT
  public:
    frmValueDisplay(const UnitObjectSet& objects, const LabelLookup& lookup,
                    CloseFileCommand closeFile, QWidget* parent = nullptr);

    bool Accepted() const { return m_accepted; }

  public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    // Cancel, the close box and Alt+F4 come here.
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void LoadValueDisplayCaptions(const LabelLookup& lookup);
    void SetTabOrder(int tab);

    QTabWidget* tabMain = nullptr;
    ReviewGrid* flxSetup = nullptr;
    ReviewGrid* flxCandC = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    CloseFileCommand m_closeFile;
    bool m_accepted = false;
    bool m_closing = false;
};

// Shows the review sheet for the open unit file, modally; the shell calls it at the end of
// File > Open and of New. `closeFile` runs File > Close; without one the registered "mnuClose"
// menu command is run. Answers True when OK kept the file open.
bool ShowValueDisplay(QWidget* parent = nullptr, CloseFileCommand closeFile = {});
