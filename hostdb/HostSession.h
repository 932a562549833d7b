#pragma once

#include <QString>
#include <set>

namespace hostdb {

// What the host's packages keep per database session.
struct HostSession {
    QString user;             // upper case, as USER answers
    bool owner = false;       // the schema owner connection (init-db, fixtures): no login, no role needed
    bool roleEnabled = false; // SET ROLE VORDA_USER IDENTIFIED BY … succeeded
    double company = 0;       // VORDA.PKG_VORDA.SET_EMPRESA / Get_Empresa
    bool noInsert = false;
    bool noUpdate = false;
    bool noDelete = false;
    bool allCompanies = true;       // no company restriction for this user
    std::set<int> allowedCompanies; // used when allCompanies is false
    bool nlsSet = false;            // VORDA.SET_NLS_PARAMETERS ran
};

} // namespace hostdb
