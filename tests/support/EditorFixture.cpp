/*
 * Logs a test in, keeps a parameter list searched on that session and opens detail editors built
 * on the list. A new login replaces both list and session, so drop open editors first. The SQL
 * helpers use the fixture's own connection.
 */
#include "EditorFixture.h"

#include "editor/EditorTabs.h"

#include "db/Query.h"
#include "host/EntryPoints.h"

#include <QtTest>

namespace pvtest {

EditorFixture::EditorFixture() {
    login(1);
}

EditorFixture::~EditorFixture() {
    m_list.reset();
    // Cleared only while it still points here, so a session published later by other code stays in
    // place.
    if (Global_Library == m_session.get())
        Global_Library = nullptr;
}

void EditorFixture::login(const QString& user, int company) {
    m_list.reset();
    m_session = m_db.session(user, company);
    Global_Library = m_session.get();
    m_list = std::make_unique<TF_ParametrosVenda>(conn());
    m_list->btnLocalizaClick();
}

std::unique_ptr<TF_ParametrosVendaDetalhe> EditorFixture::openEditor(int company) {
    db::RecordSet& t = table();
    // An edit left pending by an earlier editor is cancelled before the record set moves or
    // inserts.
    if (t.isEditing())
        t.cancel();
    auto e = std::make_unique<TF_ParametrosVendaDetalhe>(*m_list);
    // Company 0 starts a new record; 2 locates that company's row and alters it.
    if (company) {
        t.locate(QStringLiteral("CODIGO_EMPRESA"), company);
        e->Altera();
    } else {
        e->Novo();
    }
    e->show();
    return e;
}

std::unique_ptr<TF_ParametrosVendaDetalhe> EditorFixture::openActiveEditor(int company, const QString& tab) {
    // Searches again so the list picks up rows changed through SQL since login.
    m_list->btnLocalizaClick();
    auto e = openEditor(company);
    if (!QTest::qWaitForWindowActive(e.get()))
        qWarning("the editor did not become active");
    if (!tab.isEmpty()) {
        QWidget* page = editor::EditorTabs::page(e->PageControl1, tab);
        if (!page)
            qFatal("no page %s", qPrintable(tab));
        editor::EditorTabs::reveal(page);
        QApplication::processEvents();
    }
    return e;
}

void EditorFixture::exec(const QString& sql) {
    db::Query q(conn());
    q.add(sql);
    q.execSql();
}

QVariant EditorFixture::scalar(const QString& sql) {
    db::Query q(conn());
    q.add(sql);
    q.open();
    return q.isEmpty() ? QVariant() : q.value(0);
}

void EditorFixture::setParameters(const QString& assignments, int company) {
    // The assignments must hold no %1 of their own, which the second arg() would fill with the
    // company.
    exec(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET %1 WHERE CODIGO_EMPRESA = %2")
             .arg(assignments)
             .arg(company));
}

} // namespace pvtest
