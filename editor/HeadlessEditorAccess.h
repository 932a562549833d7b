#pragma once

#include "parametros/EditorAccess.h"

#include <QHash>
#include <QString>
#include <memory>

namespace db {
class Connection;
class RecordSet;
} // namespace db

namespace parametros {
class ParametrosRecord;
}

namespace editor {

// What the validation before saving reads from an editor, without one: for runs with no screen (the
// check of every company, an import from the command line). It reads what the editor reads when it
// shows a record, from the editor's own child-set statements, and records where the validation would
// have taken the user.
class HeadlessEditorAccess final : public parametros::EditorAccess {
public:
    // Reads the unified-chart setting and the permitted companies once for every record it is used on.
    explicit HeadlessEditorAccess(parametros::ParametrosRecord& record);
    ~HeadlessEditorAccess() override;

    // Before the validation of MainTable's current record (in edit or insert state): what the editor
    // reads when it shows the record. The child sets of the previous record are closed.
    void prepare();

    // The company is in the session's list of permitted companies (the editor's company list).
    bool companyPermitted(double company);

    // The column of the first control the validation asked to focus; empty when none.
    const QString& focusedColumn() const { return m_focused; }

    void focusColumn(const QString& column) override;
    void focusColumnInPlace(const QString& column) override;
    void focusControl(const QString& objectName) override;
    int planoContasUnificado() const override { return m_plano; }
    QString companyName() const override;
    QString dadosAdicionaisDanfe() const override;
    db::RecordSet* recordSet(const QString& name) override;
    QString controlText(const QString& objectName) const override;
    bool columnHasFocus(const QString& column) const override;

private:
    db::RecordSet& childSet(const QString& name);

    parametros::ParametrosRecord& m_record;
    db::Connection& m_connection;
    int m_plano = 0;
    QString m_focused;
    QHash<QString, std::shared_ptr<db::RecordSet>> m_sets;
};

} // namespace editor
