#pragma once
// The file commands' view of the unit-file layer: the controller of the open file, its two
// readers and the writer.

#include <pugixml.hpp>

#include "app/FileCommands.h"

class clsUnitFileStore : public IUnitFileStore {
  public:
    bool LoadDocument(const QString& path) override;
    bool ReadLoadedDocument() override;
    bool CreateFromDefault() override;
    bool SaveUnitFile(const QString& path) override;
    void ReleaseAll() override;
    void ChangeMenuStatus() override;

  private:
    pugi::xml_document m_document;
};
