#pragma once
// The folder chooser of File > New: the mounted volumes and the folder tree of the chosen one.

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QPushButton;
class QTreeView;

class frmBrowse : public QDialog {
    Q_OBJECT
  public:
    explicit frmBrowse(const QString& startFolder, QWidget* parent = nullptr);

    // The folder open in the list.
    QString SelectedFolder() const;
    // Switches the folder list to a volume; a volume that cannot be read gives message
    // 00000059 and keeps the folder shown before.
    bool drvLocation_Change(const QString& rootPath);

    QComboBox* drvLocation;
    QTreeView* dirLocation;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

  private:
    QFileSystemModel* m_model;
    QString m_root;
};
