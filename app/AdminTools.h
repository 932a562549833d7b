#pragma once

#include <QString>

namespace erphost {

struct DemoSize {
    int companies = 12;
    int customers = 300;
    int products = 400;
};

struct Login {
    QString embeddedFile; // --db
    QString server;       // --server (Oracle)
    QString user;
    QString password;
    int company = 1;
    QString serverName() const; // the connection block's SERVER NAME
};

// Creates the database file with the demo; 0 on success, a message and non-zero otherwise.
int createDemoDatabase(const QString& file, const DemoSize& size);
// Fills login.user/password: the demo administrator and its stored password by default.
bool resolvePassword(Login& login, const QString& passwordFile);
// Runs one statement and prints its rows (tab-separated, header first) or the rows changed.
int runStatement(const Login& login, const QString& sql);

} // namespace erphost
