#pragma once
// File > Compare Files: the open unit file against a second unit file or the unit on the line,
// shown side by side in one grid with the differing rows shaded. Nothing in the open file or
// the unit changes.

#include <QAbstractTableModel>
#include <QDialog>
#include <memory>

#include "compare/FileCompareLogic.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableView;

// The grid's rows below the header; the header row shows as the view's column headers.
class CompareTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit CompareTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    CompareTable& Table() { return m_table; }
    const CompareTable& Table() const { return m_table; }
    // Runs `fill` on the table inside one model reset.
    template <typename Fill>
    void Refill(Fill fill) {
        beginResetModel();
        fill(m_table);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    CompareTable m_table;
};

class frmFileCompare : public QDialog {
    Q_OBJECT
  public:
    // `environment` null: the transfer object, the file dialogs and the open file's objects.
    // `portOpen` decides whether the upload choice is offered.
    frmFileCompare(ICompareEnvironment* environment, const LabelLookup& lookup, bool portOpen,
                   QWidget* parent = nullptr);
    explicit frmFileCompare(QWidget* parent = nullptr);
    ~frmFileCompare() override;

    FileCompareLogic& Logic() { return *m_logic; }
    const CompareTable& Table() const { return m_model->Table(); }
    void SetControlsEnabled(bool enabled);

  public slots:
    void cmdOK_Click();
    void cmdShowDiff_Click();
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void LoadFormLabels();

    QGroupBox* fraCompare = nullptr;
    QRadioButton* optUpload = nullptr;
    QRadioButton* optCompare = nullptr;
    QTableView* flxCompare = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdShowDiff = nullptr;
    QPushButton* cmdCancel = nullptr;
    CompareTableModel* m_model = nullptr;
    LabelLookup m_lookup;
    std::unique_ptr<ICompareEnvironment> m_ownEnvironment;
    std::unique_ptr<FileCompareLogic> m_logic;
};

// The column widths of the grid in twips, from the grid's width.
QList<int> CompareColumnWidths(int gridWidth);
// File > Compare Files: the dialog over the open unit file, modally. Nothing while no file is
// open.
void ShowFileCompare(QWidget* parent = nullptr);
// Registers the command of the Compare Files menu item ("mnuCompare").
void RegisterCompareMenuCommands();
