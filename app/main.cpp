// erp-host: stands in for the ERP host. It creates embedded host databases with demo data, runs
// single statements of the module's Oracle dialect on them, and loads the module and calls its
// four entry points in the host's order.
#include "AdminTools.h"
#include "ModuleHost.h"
#include "ReportTools.h"
#include "Screenshots.h"
#include "SettingsTools.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <memory>

namespace {

// Only the module's screens need a window system; the tools run without one. Without a display the
// screenshots are rendered on the offscreen platform.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv, bool screens) {
    // A QCoreApplication loads no platform plugin, so the tools start on a machine without a
    // display.
    if (!screens)
        return std::make_unique<QCoreApplication>(argc, argv);
    // Qt picks its platform while QApplication is being constructed, so the variable has to be set
    // before that. It replaces any value the environment already had.
    if (!erphost::windowSystemAvailable())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    // By default Qt ends the event loop when the last visible window closes. With this off,
    // windows can close one after another during a run without ending it.
    QApplication::setQuitOnLastWindowClosed(false);
    return app;
}

} // namespace

// The raw arguments are scanned first, because the kind of application must be known before the
// parser can run on it. Then the parser, the checks and the choice of one action follow. Exit code
// 2 stands for a command line refused here, 1 for a missing display; otherwise the chosen action's
// result is returned.
int main(int argc, char** argv) {
    // Copied before the application exists: its constructor takes argc by reference and may remove
    // the options Qt itself understands.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Matches the whole option name, alone or followed by '='. So "--export=a.pdf" counts as
    // --export, while "--export-params" does not, which keeps the two apart in the tests below.
    const auto given = [&](const char* option) {
        for (const QString& a : arguments)
            if (a == QLatin1String(option) || a.startsWith(QLatin1String(option) + u'='))
                return true;
        return false;
    };
    // Starts as true because a run without a tool option opens the module. --screenshots and
    // --export are not in the list that clears it: they show no window but still get a
    // QApplication.
    bool screens = true;
    for (const char* tool : {"--init-db", "--sql", "--help", "-h", "--help-all", "--export-params",
                             "--import-params", "--check"})
        if (given(tool))
            screens = false;
    // Windows nobody can see would wait for ever: such a run is refused below, after the arguments.
    const bool windowsUnseen =
        screens && !given("--screenshots") && !given("--export") && !erphost::windowSystemAvailable();
    // For a run that will be refused, makeApplication must get false: with true it would switch to
    // the offscreen platform and build a QApplication for nothing. A plain application is enough
    // to parse the arguments and print the message. With --screenshots and no display,
    // windowsUnseen is false and the offscreen platform is used.
    const auto app = makeApplication(argc, argv, screens && !windowsUnseen);
    QCoreApplication::setApplicationName(QStringLiteral("erp-host"));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Plays the ERP host for the sales-parameters module (Parâmetros Módulo de Vendas).\n\n"
        "  erp-host --init-db FILE [--companies N] [--customers N] [--products N]\n"
        "      Creates an embedded host database with demo data. Random passwords for the demo users\n"
        "      (VORDA_ADM administrator, CONSULTA read-only, FILIAL_SUL restricted) and, when none is\n"
        "      configured yet, for the role VORDA_USER are stored in the settings file (owner-only), the\n"
        "      demo users' in a group of that database file's own (key Database), so --db FILE finds them.\n"
        "  erp-host --db FILE [--user NAME] [--company N] [--modeless]\n"
        "      Opens the module on an embedded host database, as the demo administrator by default.\n"
        "      Needs a display (without one, use --screenshots).\n"
        "  erp-host --server SERVICE --user NAME [--company N]\n"
        "      Opens the module on an Oracle database (Oracle network service name or descriptor).\n"
        "  erp-host --db FILE --sql TEXT [--user NAME]\n"
        "      Runs one statement in the module's Oracle dialect (query, DML or anonymous block) and\n"
        "      prints the rows as tab-separated text under a header line.\n"
        "  erp-host --db FILE --screenshots DIR [--user NAME] [--company N]\n"
        "      Renders without a display, into PNG files named by screen and tab path: the list, the\n"
        "      editor on every innermost tab, the sub-dialogs, the read-only user's locked editor and the\n"
        "      search dialog, the export screen and the report preview.\n"
        "  erp-host --db FILE --export PATH [--user NAME] [--company N]\n"
        "      Writes the parameters records the list shows to PATH without a display: a spreadsheet\n"
        "      for a .xlsx name, a PDF report for a .pdf name.\n"
        "  erp-host --db FILE --report [--user NAME] [--company N]\n"
        "      Opens erp-host's report window over the same records: preview, print and export.\n"
        "  erp-host --db FILE --export-params COMPANY OUT.json [--user NAME]\n"
        "      Writes the company's parameters (every stored setting and the observation; never the\n"
        "      web-service passwords) to a JSON file.\n"
        "  erp-host --db FILE --import-params COMPANY IN.json [--user NAME]\n"
        "      Loads such a file into the company's parameters (a new record when it has none) and stores\n"
        "      it as the editor's save does, validation included. A file with unknown settings or values\n"
        "      that do not fit, or a failing validation, stores nothing (exit 1). Passwords the file does\n"
        "      not hold keep their stored values.\n"
        "  erp-host --db FILE --check [--company N] [--user NAME]\n"
        "      Runs the validation before saving on every company's stored parameters (or company N's)\n"
        "      and prints one line per company and a summary; stores nothing. Exit 0 when all pass.\n"
        "\n"
        "Passwords are never taken on the command line: ERP_HOST_PASSWORD or --password-file, or for\n"
        "the demo users the settings file. The role password comes from PARAMETROSVENDA_ROLE_PASSWORD or\n"
        "the key Session/RolePassword of the settings file (PARAMETROSVENDA_CONFIG names another one)."));
    // Also registers -h and --help-all, which is why all three are in the list of tools above:
    // help can be read without a display.
    p.addHelpOption();
    const QCommandLineOption initDb(QStringLiteral("init-db"), QStringLiteral("Create a demo database."),
                                    QStringLiteral("FILE"));
    // The defaults of the numeric options are text and go through the same number() check as a
    // value typed by the user.
    const QCommandLineOption companies(QStringLiteral("companies"), QStringLiteral("Demo companies."),
                                       QStringLiteral("N"), QStringLiteral("12"));
    const QCommandLineOption customers(QStringLiteral("customers"), QStringLiteral("Demo customers."),
                                       QStringLiteral("N"), QStringLiteral("300"));
    const QCommandLineOption products(QStringLiteral("products"), QStringLiteral("Demo products."),
                                      QStringLiteral("N"), QStringLiteral("400"));
    const QCommandLineOption dbFile(QStringLiteral("db"), QStringLiteral("Embedded host database file."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("Oracle service (SERVER NAME)."),
                                    QStringLiteral("SERVICE"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Database user."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"),
                                          QStringLiteral("File whose first line is the password."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("DEFAULT COMPANY."),
                                     QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption modeless(QStringLiteral("modeless"), QStringLiteral("Open the list modeless."));
    const QCommandLineOption sql(QStringLiteral("sql"), QStringLiteral("Run one statement."),
                                 QStringLiteral("TEXT"));
    const QCommandLineOption module(QStringLiteral("module"), QStringLiteral("Path of the module library."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption screenshots(QStringLiteral("screenshots"),
                                         QStringLiteral("Render the screens into PNG files."),
                                         QStringLiteral("DIR"));
    const QCommandLineOption exportTo(QStringLiteral("export"),
                                      QStringLiteral("Write the list's records to a .xlsx or .pdf file."),
                                      QStringLiteral("PATH"));
    const QCommandLineOption report(QStringLiteral("report"), QStringLiteral("Open the report window."));
    const QCommandLineOption exportParams(QStringLiteral("export-params"),
                                          QStringLiteral("Write a company's parameters to a JSON file."),
                                          QStringLiteral("COMPANY"));
    const QCommandLineOption importParams(QStringLiteral("import-params"),
                                          QStringLiteral("Load a JSON file into a company's parameters."),
                                          QStringLiteral("COMPANY"));
    const QCommandLineOption check(QStringLiteral("check"),
                                   QStringLiteral("Validate every company's stored parameters."));
    p.addOptions({initDb, companies, customers, products, dbFile, server, user, passwordFile, company,
                  modeless, sql, module, screenshots, exportTo, report, exportParams, importParams, check});
    // Ends the program itself after printing the help, or with an error message and exit code 1
    // for an unknown option or a missing value. The code below therefore sees only declared
    // options.
    p.process(*app);

    // The settings file is the one argument of an export or import of parameters.
    const bool takesFile = p.isSet(exportParams) || p.isSet(importParams);
    // Tested before the file name is counted, so that giving both options is reported as such and
    // not as a wrong number of files.
    if (p.isSet(exportParams) && p.isSet(importParams)) {
        std::fprintf(stderr, "erp-host: give either --export-params or --import-params (see --help)\n");
        return 2;
    }
    // The company is the option's own value and the file is what remains: in "--export-params 5
    // out.json", 5 belongs to the option and out.json is the one positional argument.
    if (takesFile && p.positionalArguments().size() != 1) {
        std::fprintf(stderr, "erp-host: --%s COMPANY takes one file name after it (see --help)\n",
                     p.isSet(exportParams) ? "export-params" : "import-params");
        return 2;
    }
    // Without this a stray word, such as the second half of an unquoted SQL text, would be
    // silently ignored.
    if (!takesFile && !p.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "erp-host: unexpected argument '%s' (see --help)\n",
                     qUtf8Printable(p.positionalArguments().first()));
        return 2;
    }
    // Reads an option as a whole number within min and max, both included, and prints the message
    // itself on failure. The target is written even then (0 for text that is no number), so
    // callers must leave when it returns false. With the range 1 to 99999, "0" and "abc" are both
    // refused, the second through ok.
    const auto number = [&](const QCommandLineOption& o, int min, int max, int* out) {
        bool ok = false;
        *out = p.value(o).toInt(&ok);
        if (!ok || *out < min || *out > max) {
            std::fprintf(stderr, "erp-host: --%s takes a whole number from %d to %d\n",
                         qUtf8Printable(o.names().first()), min, max);
            return false;
        }
        return true;
    };

    // Handled before the login checks: creating a database needs neither --db nor --server nor a
    // password.
    if (p.isSet(initDb)) {
        erphost::DemoSize size;
        // The checks stop at the first bad number, so only one message is printed. Customers may
        // be 0; companies and products start at 1.
        if (!number(companies, 1, 99999, &size.companies) ||
            !number(customers, 0, 10000000, &size.customers) || !number(products, 1, 1000000, &size.products))
            return 2;
        return erphost::createDemoDatabase(p.value(initDb), size);
    }

    erphost::Login login;
    // The two flags are equal both when neither option is given and when both are, so one
    // comparison refuses either case.
    if (p.isSet(dbFile) == p.isSet(server)) {
        std::fprintf(stderr, "erp-host: give either --db FILE or --server SERVICE (see --help)\n");
        return 2;
    }
    // Exit code 1 and not 2, since the command line itself may be right and only the display is
    // missing. It comes before the password is looked for.
    if (windowsUnseen) {
        std::fprintf(stderr, "erp-host: %s\n", qUtf8Printable(erphost::noDisplayMessage()));
        return 1;
    }
    // Exactly one of the next two values was given on the command line; the other is empty, as
    // neither option has a default.
    login.embeddedFile = p.value(dbFile);
    login.server = p.value(server);
    login.user = p.value(user);
    // The session's company may be 0, unlike the company of an export or import below, which
    // starts at 1.
    if (!number(company, 0, 99999, &login.company))
        return 2;
    // Must come before the actions below, because each of them is handed this login.
    if (!erphost::resolvePassword(login, p.value(passwordFile)))
        return 2;

    // From here the first option found in this order decides and returns. With both --sql and
    // --check, for example, only the statement is run.
    if (p.isSet(sql))
        return erphost::runStatement(login, p.value(sql));
    if (takesFile) {
        // The company to export or import is separate from the session's: "--company 1
        // --export-params 7 out.json" logs in with company 1 and writes the settings of company 7.
        const QCommandLineOption& o = p.isSet(exportParams) ? exportParams : importParams;
        int target = 0;
        if (!number(o, 1, 99999, &target))
            return 2;
        const QString file = p.positionalArguments().first();
        return p.isSet(exportParams) ? erphost::exportSettings(login, target, file)
                                     : erphost::importSettings(login, target, file);
    }
    if (p.isSet(check)) {
        // --company always has a value (the session's company); only one given filters the check.
        return erphost::checkRecords(login,
                                     p.isSet(company) ? std::optional<int>(login.company) : std::nullopt);
    }
    // This and the actions below run with a QApplication, unless one of the tool options listed at
    // the top is also present.
    if (p.isSet(screenshots))
        return erphost::renderScreenshots(login, p.value(screenshots));
    if (p.isSet(exportTo))
        return erphost::exportList(login, p.value(exportTo));
    // --report is not among the exceptions in windowsUnseen, so a run without a display has
    // already been refused above.
    if (p.isSet(report))
        return erphost::runReportScreen(login);
    // What is left when no other action was asked for. The module path is empty unless --module
    // was given.
    return erphost::runModule(login, p.isSet(modeless), p.value(module));
}
