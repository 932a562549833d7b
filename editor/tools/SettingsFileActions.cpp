/*
 * Exports the editor's record to a JSON settings file and loads such a file back into it. The
 * observation text lives in a separate record set, so both directions handle it beside the main
 * record. Import reads and checks the whole file before touching anything, then opens the record
 * for editing, writes the observation and the settings, and compares the outcome with the file to
 * report what the record did not keep. Storing the record is left to the user.
 */
#include "SettingsFileActions.h"

#include "EditorTools.h"
#include "editor/TF_ParametrosVenda.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/DesktopServices.h"
#include "host/MessageService.h"
#include "parametros/ParametrosRecord.h"
#include "parametros/SettingsFile.h"

#include <QDir>
#include <QFileInfo>

namespace editor {

namespace {

const QString kFilter = QStringLiteral("Configurações (*.json)");
const QString kCompany = QStringLiteral("CODIGO_EMPRESA");
const QString kObservation = QStringLiteral("OBSERVACAO");

// Suggests a file in the home directory for both dialogs, so an import starts at the name an
// export proposes. Company 7 gives parametros-venda-empresa-7.json; a null company gives the
// ending "nova".
QString startFor(const TF_ParametrosVendaDetalhe& editor) {
    const QVariant company = editor.MainTable->value(kCompany);
    return QDir::home().filePath(
        QStringLiteral("parametros-venda-empresa-%1.json")
            .arg(company.isNull() ? QStringLiteral("nova") : QString::number(qint64(company.toDouble()))));
}

db::RecordSet& observationOf(TF_ParametrosVendaDetalhe& editor) {
    return editor.owner().Parametros().Q_ObservacaoBloqueioDevolucao;
}

} // namespace

void exportSettingsToFile(TF_ParametrosVendaDetalhe& editor) {
    db::RecordSet& t = *editor.MainTable;
    if (!t.isOpen() || t.isEmpty())
        return;
    const QString path =
        framework::chooseFile(framework::FileDialogMode::Save, startFor(editor), kFilter, &editor);
    if (path.isEmpty())
        return;
    const db::RecordSet& obs = observationOf(editor);
    // A closed or empty set has no row to read, so the export then carries a null observation.
    const QVariant observation = obs.isOpen() && !obs.isEmpty() ? obs.value(kObservation) : QVariant();
    QString error;
    if (!parametros::writeSettingsFile(path, parametros::settingsToJson(t, observation), &error)) {
        host::showMessage(host::MessageKind::Error, QStringLiteral("Exportar configurações"), error);
        return;
    }
    host::showMessage(
        host::MessageKind::Information, QStringLiteral("Exportar configurações"),
        QStringLiteral("Configurações exportadas para %1.").arg(QDir::toNativeSeparators(path)));
}

void importSettingsFromFile(TF_ParametrosVendaDetalhe& editor) {
    db::RecordSet& t = *editor.MainTable;
    // Unlike the export, an empty record set is accepted here. Read-only mode is tested again
    // because this function can also be called without the menu entry.
    if (!t.isOpen() || editor.isReadOnlyMode())
        return;
    const QString path =
        framework::chooseFile(framework::FileDialogMode::Open, startFor(editor), kFilter, &editor);
    if (path.isEmpty())
        return;
    const parametros::SettingsRead read = parametros::readSettingsFile(path);
    // Any problem stops the import before the record enters editing, which is what the message
    // promises.
    if (!read.ok()) {
        host::showMessage(host::MessageKind::Warning, QStringLiteral("Importar configurações"),
                          read.problems() + QStringLiteral("\n\nNenhuma configuração foi alterada."));
        return;
    }
    // The values go into the record as if typed: nothing is stored until the user saves.
    if (!t.isEditing())
        t.edit();
    // A file without an observation leaves the present one untouched.
    if (read.observacao) {
        db::RecordSet& obs = observationOf(editor);
        if (!obs.isOpen())
            editor.owner().Parametros().openObservacao();
        // An empty set gets a new row, which needs the record's company code to belong to it; an
        // existing row is opened for editing unless it already is.
        if (obs.isEmpty()) {
            obs.insert();
            obs.setValue(kCompany, t.value(kCompany));
        } else if (!obs.isEditing()) {
            obs.edit();
        }
        obs.setValue(kObservation, *read.observacao);
    }
    parametros::applySettings(read, t);
    const db::RecordSet& obs = observationOf(editor);
    // Compared only after all values are in, because the record's rules may alter a value once it
    // or another is set.
    const QStringList changed = parametros::settingsNotKept(
        read, t, obs.isOpen() && !obs.isEmpty() ? obs.value(kObservation) : QVariant(),
        QStringLiteral("ficou"));
    QString text = QStringLiteral("%1 configurações carregadas de %2. Revise e grave para confirmar.")
                       .arg(read.count())
                       .arg(QFileInfo(path).fileName());
    if (!changed.isEmpty())
        text += QStringLiteral("\n\n%1 delas ficaram com outro valor pelas regras do registro:\n%2")
                    .arg(changed.size())
                    .arg(changed.join(u'\n'));
    host::showMessage(host::MessageKind::Information, QStringLiteral("Importar configurações"), text);
}

// Export only reads, so it stays open to a reader; import is marked as writing. Both lambdas hold
// the editor by reference, so it must outlive the menu entries.
void addSettingsFileActions(EditorTools& tools, TF_ParametrosVendaDetalhe& editor) {
    tools.addAction(QStringLiteral("actExportarConfiguracoes"), QStringLiteral("Exportar configurações..."),
                    false, [&editor] { exportSettingsToFile(editor); });
    tools.addAction(QStringLiteral("actImportarConfiguracoes"), QStringLiteral("Importar configurações..."),
                    true, [&editor] { importSettingsFromFile(editor); });
}

} // namespace editor
