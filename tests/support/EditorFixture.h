#pragma once

#include "TestDatabase.h"
#include "editor/TF_ParametrosVenda.h"
#include "editor/TF_ParametrosVendaDetalhe.h"

#include <memory>

namespace pvtest {

// A fresh fixture database, a session on it (the library's global points at it) and the list
// screen with its rows read; editors are opened on that list as the list itself opens them.
class EditorFixture {
public:
    EditorFixture();
    ~EditorFixture();
    EditorFixture(const EditorFixture&) = delete;
    EditorFixture& operator=(const EditorFixture&) = delete;

    // A new session and list screen for the user on the company.
    void login(const QString& user, int company);
    void login(int company) { login(QString::fromLatin1(hostdb::kDemoAdmin), company); }

    // An editor shown modeless on the list's row of `company` (0: a new row).
    std::unique_ptr<TF_ParametrosVendaDetalhe> openEditor(int company);
    // The same after the list has read its rows again (so changes made straight in the database
    // show), once the editor is the active window.
    // `tab`: the page (objectName) the user then chooses, which makes its controls.
    std::unique_ptr<TF_ParametrosVendaDetalhe> openActiveEditor(int company, const QString& tab = {});

    // Settings of a company's parameters row written straight into the database ("A = 1, B = NULL").
    void setParameters(const QString& assignments, int company = 1);
    // A statement straight on the database, and the first value a query returns (null for no row).
    void exec(const QString& sql);
    QVariant scalar(const QString& sql);

    db::Connection& conn() { return m_session->DBXConnection; }
    // Another user's session on the same database (someone else at another workstation).
    std::unique_ptr<TGlobal_Library>
    otherSession(const QString& user = QString::fromLatin1(hostdb::kDemoAdmin)) const {
        return m_db.session(user);
    }
    TF_ParametrosVenda& list() { return *m_list; }
    db::RecordSet& table() { return m_list->MainTableSet(); }
    // The stored value of a column of a company's parameters row.
    QVariant stored(const QString& column, int company) { return storedParameter(conn(), column, company); }

private:
    TestDatabase m_db;
    std::unique_ptr<TGlobal_Library> m_session;
    std::unique_ptr<TF_ParametrosVenda> m_list;
};

} // namespace pvtest
