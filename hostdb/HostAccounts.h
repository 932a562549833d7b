#pragma once

#include "HostSession.h"

#include <QString>
#include <vector>

struct sqlite3;

namespace hostdb {

// Users and roles of the host database. Credentials are hashed into engine tables of their own;
// the Oracle dictionary (ALL_USERS, DBA_USERS, USER$, SYSAUTH$) is kept in step and never holds one.
// Errors carry Oracle's codes and never a password.
class HostAccounts {
public:
    explicit HostAccounts(sqlite3* db) : m_db(db) {}

    // The session of a user whose password matches, with the user's rights and companies.
    // "ORA-01017: invalid username/password; logon denied" otherwise, for a wrong password and an
    // unknown user alike.
    HostSession logIn(const QString& user, const QString& password) const;
    // Runs "SET ROLE <role> IDENTIFIED BY <password>" on the session.
    void setRole(HostSession& session, const QString& statement) const;

    // Every user is granted the role VORDA_USER.
    void createUser(const QString& user, const QString& password, bool noInsert, bool noUpdate,
                    bool noDelete) const;
    void restrictUserToCompanies(const QString& user, const std::vector<int>& companies) const;
    // Creates the role when it does not exist.
    void setRolePassword(const QString& role, const QString& password) const;

private:
    sqlite3* m_db;
};

} // namespace hostdb
