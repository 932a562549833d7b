#pragma once

class TF_ParametrosVendaDetalhe;

namespace editor {

class EditorTools;

// "Exportar configurações..." writes the record as the editor shows it to a settings file;
// "Importar configurações..." loads one into the record, unsaved, for the user to review and save.
void addSettingsFileActions(EditorTools& tools, TF_ParametrosVendaDetalhe& editor);

// The two steps, for the menu entries.
void exportSettingsToFile(TF_ParametrosVendaDetalhe& editor);
void importSettingsFromFile(TF_ParametrosVendaDetalhe& editor);

} // namespace editor
