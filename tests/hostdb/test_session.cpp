// The host session on the embedded database: users and their rights, the dictionary, the session
// functions and views the module's statements read.
#include "db/DatabaseError.h"
#include "hostdb/EmbeddedDatabase.h"
#include "support/ErrorOf.h"

#include <QTemporaryDir>
#include <QtTest>

using hostdb::Binds;
using hostdb::EmbeddedDatabase;

using pvtest::errorOf;

namespace {

// The constructor of Fixture sets it and login sends it. It is appended to SET ROLE without
// quotes, so it has to remain a single plain word.
const QString kRolePassword = QStringLiteral("SESSIONROLE42");

// A host database with companies 1–4; users are added per test.
struct Fixture {
    // The order of these members matters: path is built from dir and owner from path. Destruction
    // runs the other way, so the owner connection closes before the directory is deleted.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("host.db"));
    std::unique_ptr<EmbeddedDatabase> owner = EmbeddedDatabase::create(path);

    // The role password is set before any login, because login enables the role with that same
    // password.
    Fixture() {
        owner->setRolePassword(QStringLiteral("VORDA_USER"), kRolePassword);
        // Names run against the codes: 'E' - 1 gives "Empresa D", 2 gives C, 3 gives B and 4 gives
        // A. Sorting by name thus reverses sorting by code, which lets permittedCompanies tell the
        // two orders apart.
        for (int company = 1; company <= 4; ++company)
            owner->execute(
                QStringLiteral("INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:c, :r)"),
                {{QStringLiteral("c"), company},
                 {QStringLiteral("r"), QStringLiteral("Empresa %1").arg(QChar(QLatin1Char('E' - company)))}});
    }

    // Opens a second connection to the owner's file and brings it to the state the tests expect:
    // role enabled, then NLS parameters set. The password is built from the lower-case name, so
    // login("Carla") sends "carla-senha" and fits a user added as "carla".
    std::unique_ptr<EmbeddedDatabase> login(const QString& user) const {
        auto db = EmbeddedDatabase::open(path, user, user.toLower() + QStringLiteral("-senha"));
        db->execute(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + kRolePassword);
        db->execute(QStringLiteral("BEGIN VORDA.SET_NLS_PARAMETERS; END;"));
        return db;
    }

    // The flags are prohibitions, so the defaults give a user who may do everything. The password
    // uses the name as written, which means that a user who will go through login has to be added
    // in lower case.
    void addUser(const QString& user, bool noInsert = false, bool noUpdate = false, bool noDelete = false) {
        owner->createUser(user, user + QStringLiteral("-senha"), noInsert, noUpdate, noDelete);
    }
};

// Collects the first column of every row as text. No rows gives an empty list, which differs from
// a list holding one empty string.
QStringList column(EmbeddedDatabase& db, const QString& sql, const Binds& binds = {}) {
    QStringList values;
    auto cursor = db.query(sql, binds);
    while (cursor->next())
        values << cursor->toText(0);
    return values;
}

} // namespace

// Each slot builds its own Fixture, so users, grants and sequences start over. Inside a slot the
// owner and the logged-in connections share one file, and what the owner changes is read through
// the others.
class TestSession : public QObject {
    Q_OBJECT

private slots:
    // The user is added as "carla" and logs in as "Carla", which shows that the login ignores
    // case, and USER answers in upper case like Oracle. The owner connection answers with the
    // schema owner's name.
    void userAnswersUpperCase() {
        Fixture f;
        f.addUser(QStringLiteral("carla"));
        auto db = f.login(QStringLiteral("Carla"));
        QCOMPARE(column(*db, QStringLiteral("select user \"USER\" from dual")),
                 QStringList{QStringLiteral("CARLA")});
        QCOMPARE(column(*f.owner, QStringLiteral("select user \"USER\" from dual")),
                 QStringList{QStringLiteral("VORDA")});
    }

    void companyAndSessionSettings() {
        Fixture f;
        f.addUser(QStringLiteral("carla"));
        auto db = f.login(QStringLiteral("carla"));
        // Opened before the company is set and for the same user. Its answer of 0 at the end
        // therefore shows that the setting is kept neither in the file nor under the user name.
        auto other = f.login(QStringLiteral("carla"));
        QVERIFY(db->session().nlsSet);
        // The company is bound as a double, yet SQL must read it back as "12" and not "12.0".
        db->execute(QStringLiteral("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(:empresa); END;"),
                    {{QStringLiteral("empresa"), 12.0}});
        QCOMPARE(db->session().company, 12.0);
        QCOMPARE(column(*db, QStringLiteral("select VORDA.PKG_VORDA.Get_Empresa EMPRESA from dual")),
                 QStringList{QStringLiteral("12")});
        // the company belongs to the connection
        QCOMPARE(column(*other, QStringLiteral("select VORDA.PKG_VORDA.Get_Empresa EMPRESA from dual")),
                 QStringList{QStringLiteral("0")});
    }

    void rightsPerUser_data() {
        QTest::addColumn<bool>("noInsert");
        QTest::addColumn<bool>("noUpdate");
        QTest::addColumn<bool>("noDelete");
        // False means allowed: the three values are NO_ flags. The last row sets two of them and
        // leaves the first clear, so flags passed in the wrong order would be noticed.
        QTest::newRow("all allowed") << false << false << false;
        QTest::newRow("no insert") << true << false << false;
        QTest::newRow("no update nor delete") << false << true << true;
    }

    void rightsPerUser() {
        QFETCH(bool, noInsert);
        QFETCH(bool, noUpdate);
        QFETCH(bool, noDelete);
        Fixture f;
        f.addUser(QStringLiteral("davi"), noInsert, noUpdate, noDelete);
        // A second user without prohibitions lives in the same database. Reading 0 for that user
        // at the end shows that the flags belong to the user and not to the host as a whole.
        f.addUser(QStringLiteral("livre"));
        auto db = f.login(QStringLiteral("davi"));
        QCOMPARE(db->session().noInsert, noInsert);
        // The same rights are read a second way, through the package functions the module calls.
        // They must agree with the session fields and come back as 0 or 1.
        auto cursor = db->query(QStringLiteral("SELECT NVL(vorda.pkg_vorda.get_NO_INSERT,0) NO_INSERT, "
                                               "NVL(vorda.pkg_vorda.get_NO_UPDATE,0) NO_UPDATE, "
                                               "NVL(vorda.pkg_vorda.get_NO_DELETE,0) NO_DELETE from DUAL"));
        QVERIFY(cursor->next());
        QCOMPARE(cursor->toInt64(0), qint64(noInsert));
        QCOMPARE(cursor->toInt64(1), qint64(noUpdate));
        QCOMPARE(cursor->toInt64(2), qint64(noDelete));
        auto free = f.login(QStringLiteral("livre"));
        QCOMPARE(column(*free, QStringLiteral("SELECT vorda.pkg_vorda.get_NO_DELETE FROM DUAL")),
                 QStringList{QStringLiteral("0")});
    }

    void permittedCompanies() {
        Fixture f;
        f.addUser(QStringLiteral("restrita"));
        f.addUser(QStringLiteral("geral"));
        // The name is given with a capital although the user was added in lower case. Code 9 has
        // no row in EMPRESA, so the list 3, 1, 9 shows only companies 1 and 3.
        f.owner->restrictUserToCompanies(QStringLiteral("Restrita"), {3, 1, 9});
        auto restricted = f.login(QStringLiteral("restrita"));
        auto unrestricted = f.login(QStringLiteral("geral"));
        const QString view =
            QStringLiteral("select codigo_empresa from vorda_fis.empresa where codigo_empresa in "
                           "(select * from vorda.empresas_permitidas) order by 1");
        QCOMPARE(column(*restricted, view), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
        // A user for whom no restriction was ever stored sees all four companies.
        QCOMPARE(column(*unrestricted, view).size(), 4);
        // ordered by name: company 3 is "Empresa B", company 1 "Empresa D"
        const QString function = QStringLiteral("select codigo_empresa from vorda_fis.empresa\n"
                                                "where VORDA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1\n"
                                                "order by empresa.razao_social");
        QCOMPARE(column(*restricted, function), (QStringList{QStringLiteral("3"), QStringLiteral("1")}));
        // A NULL company must give 0 rather than NULL, so a comparison with 1 or 0 always has a
        // definite result.
        QCOMPARE(column(*restricted, QStringLiteral("SELECT VORDA.PERMISSAO_EMPRESA(NULL) FROM DUAL")),
                 QStringList{QStringLiteral("0")});

        // An empty list is not the same as no restriction: it permits no company at all. The check
        // uses a new login made after the change.
        f.owner->restrictUserToCompanies(QStringLiteral("restrita"), {});
        QCOMPARE(column(*f.login(QStringLiteral("restrita")), view), QStringList{});
    }

    void dictionaryKeepsUsersAndGrants() {
        Fixture f;
        f.addUser(QStringLiteral("edu"));
        f.addUser(QStringLiteral("fabi"));
        auto db = f.login(QStringLiteral("edu"));
        // Names are stored in upper case, and the schema owner is not among the listed users.
        QCOMPARE(column(*db, QStringLiteral("SELECT USERNAME FROM ALL_USERS ORDER BY USERNAME")),
                 (QStringList{QStringLiteral("EDU"), QStringLiteral("FABI")}));
        QCOMPARE(
            column(*db, QStringLiteral("SELECT USERNAME FROM DBA_USERS WHERE ACCOUNT_STATUS = 'OPEN' AND "
                                       "DEFAULT_TABLESPACE = 'USERS' ORDER BY 1")),
            (QStringList{QStringLiteral("EDU"), QStringLiteral("FABI")}));
        // This statement finds role holders through the base tables: a grant row links GRANTEE# to
        // the user and PRIVILEGE# to the role, and both numbers point into USER$. The join with
        // blanks puts it on one line.
        const QString granted =
            QStringList{QStringLiteral(" SELECT name \"UserName\" , user# \"User_Id\""),
                        QStringLiteral("FROM sys.user$"),
                        QStringLiteral("WHERE exists (select * from sys.sysauth$ privs, sys.user$ role"),
                        QStringLiteral("where privs.grantee# = user$.user#"),
                        QStringLiteral("and privs.privilege# = role.user#"),
                        QStringLiteral("and role.name = 'VORDA_USER') ")}
                .join(QLatin1Char(' '));
        QCOMPARE(column(*db, granted + QStringLiteral(" ORDER BY 1")),
                 (QStringList{QStringLiteral("EDU"), QStringLiteral("FABI")}));
        // Both views must give the same USER_ID for the same name. The difference is selected so
        // that the test does not depend on which number the user received.
        QCOMPARE(column(*db, QStringLiteral("SELECT U.USER_ID - D.USER_ID FROM ALL_USERS U, DBA_USERS D "
                                            "WHERE U.USERNAME = D.USERNAME AND U.USERNAME = 'EDU'")),
                 QStringList{QStringLiteral("0")});
    }

    // The roles granted, as the dictionary view shows them: the agent-permission user search reads
    // it instead of SYS.USER$, and lists exactly the users holding the ERP role.
    void rolePrivilegesViewListsTheRoleHolders() {
        Fixture f;
        f.addUser(QStringLiteral("edu"));
        f.addUser(QStringLiteral("fabi"));
        // This user keeps the account but loses the grant below, so the expected lists fail if the
        // view returned accounts instead of grants.
        f.addUser(QStringLiteral("gil"));
        // gil loses the role.
        f.owner->execute(QStringLiteral("DELETE FROM SYSAUTH$ WHERE \"GRANTEE#\" = (SELECT \"USER#\" FROM "
                                        "USER$ WHERE NAME = 'GIL')"));
        auto db = f.login(QStringLiteral("edu"));
        QCOMPARE(column(*db, QStringLiteral("SELECT GRANTEE FROM DBA_ROLE_PRIVS WHERE GRANTED_ROLE = "
                                            "'VORDA_USER' ORDER BY 1")),
                 (QStringList{QStringLiteral("EDU"), QStringLiteral("FABI")}));
        // The module's search joins by name, GRANTEE to USERNAME, where the SYS.USER$ form joins
        // by number.
        const QString search = QStringLiteral(
            "SELECT u.username \"UserName\", u.user_id \"User_Id\" FROM DBA_USERS u WHERE EXISTS (SELECT 1 "
            "FROM DBA_ROLE_PRIVS p WHERE p.grantee = u.username AND p.granted_role = 'VORDA_USER')");
        QCOMPARE(column(*db, search + QStringLiteral(" ORDER BY 1")),
                 (QStringList{QStringLiteral("EDU"), QStringLiteral("FABI")}));
        // Counted without the role filter, so 0 means that no grant of any kind is left for this
        // user.
        QCOMPARE(column(*db, QStringLiteral("SELECT COUNT(*) FROM DBA_ROLE_PRIVS WHERE GRANTEE = 'GIL'")),
                 QStringList{QStringLiteral("0")});
    }

    void dictionaryHoldsNoCredential() {
        Fixture f;
        f.addUser(QStringLiteral("gabi"));
        for (const QString& table : {QStringLiteral("ALL_USERS"), QStringLiteral("DBA_USERS"),
                                     QStringLiteral("USER$"), QStringLiteral("SYSAUTH$")}) {
            const QStringList columns =
                column(*f.owner, QStringLiteral("SELECT name FROM pragma_table_info(:t)"),
                       {{QStringLiteral("t"), table}});
            // An unknown table yields no rows instead of an error, and the loop would then pass
            // without having checked anything.
            QVERIFY(!columns.isEmpty());
            for (const QString& name : columns)
                QVERIFY2(!name.contains(QStringLiteral("HASH")) &&
                             !name.contains(QStringLiteral("PASSWORD")) &&
                             !name.contains(QStringLiteral("SALT")),
                         qPrintable(table + QLatin1Char('.') + name));
        }
    }

    void administrationErrors() {
        Fixture f;
        f.addUser(QStringLiteral("hugo"));
        // The name differs from the existing one only in case and must still conflict; the message
        // shows it folded to upper case.
        QCOMPARE(errorOf([&] { f.addUser(QStringLiteral("HUGO")); }),
                 QStringLiteral("ORA-01920: user name 'HUGO' conflicts with another user or role name"));
        // Users and roles share one set of names, so a user cannot take the name of the role.
        QCOMPARE(
            errorOf([&] { f.addUser(QStringLiteral("VORDA_USER")); }),
            QStringLiteral("ORA-01920: user name 'VORDA_USER' conflicts with another user or role name"));
        QCOMPARE(errorOf([&] { f.owner->restrictUserToCompanies(QStringLiteral("ninguem"), {1}); }),
                 QStringLiteral("ORA-01918: user 'NINGUEM' does not exist"));
        // Only the error code is compared here, since the point is that a name with a blank is
        // refused and not how the message is worded.
        QVERIFY(errorOf([&] {
                    f.addUser(QStringLiteral("nome com espaço"));
                }).startsWith(QStringLiteral("ORA-01935")));
        // The remaining calls go through a user's connection. Although login has enabled the role,
        // creating users, restricting companies and changing the role password stay with the
        // owner, and even a change to the user's own companies is denied.
        auto db = f.login(QStringLiteral("hugo"));
        const QString denied = QStringLiteral("ORA-01031: insufficient privileges");
        QCOMPARE(errorOf([&] { db->createUser(QStringLiteral("intruso"), QStringLiteral("x")); }), denied);
        QCOMPARE(errorOf([&] { db->restrictUserToCompanies(QStringLiteral("hugo"), {}); }), denied);
        QCOMPARE(errorOf([&] { db->setRolePassword(QStringLiteral("VORDA_USER"), QStringLiteral("nova")); }),
                 denied);
    }

    void rolePasswordCanChange() {
        Fixture f;
        f.addUser(QStringLiteral("ivo"));
        f.owner->setRolePassword(QStringLiteral("VORDA_USER"), QStringLiteral("OUTRASENHA1"));
        // Opened directly because login would send the password that has just been replaced, and
        // its SET ROLE would fail.
        auto db = EmbeddedDatabase::open(f.path, QStringLiteral("ivo"), QStringLiteral("ivo-senha"));
        // The old password must be refused first. The new one is then accepted on the same
        // connection, so a failed SET ROLE does not leave the session unusable.
        QVERIFY(!errorOf([&] {
                     db->execute(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + kRolePassword);
                 }).isEmpty());
        db->execute(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY OUTRASENHA1"));
        QVERIFY(db->session().roleEnabled);
    }

    void childAccounts() {
        Fixture f;
        f.addUser(QStringLiteral("julia"));
        // A chain of three: 10 is the parent of 11, and 11 the parent of 12. The middle account
        // has both a parent and a child, so only 12 counts as having no children.
        f.owner->execute(
            QStringLiteral("INSERT INTO CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_CONTA_PAI) "
                           "VALUES (10, 1, NULL), (11, 11, 10), (12, 111, 11)"));
        auto db = f.login(QStringLiteral("julia"));
        QCOMPARE(column(*db, QStringLiteral(
                                 "SELECT C.CODIGO_CONTA_CONTABIL FROM VORDA_FIS.CONTA_CONTABIL C "
                                 "WHERE VORDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) "
                                 "= 0 ORDER BY 1")),
                 QStringList{QStringLiteral("12")});
    }

    void sequenceFromTheHostSchema() {
        Fixture f;
        f.addUser(QStringLiteral("lia"));
        auto db = f.login(QStringLiteral("lia"));
        const QString next =
            QStringLiteral("SELECT VORDA_VEN.SQ_parametro_estacao_expedicao.NEXTVAL SEQUENCIAL FROM DUAL");
        // The starting value is left open; only the step of one between two reads is fixed.
        const qint64 first = column(*db, next).value(0).toLongLong();
        QCOMPARE(column(*db, next).value(0).toLongLong(), first + 1);
        // The error has to come from query() itself, since the lambda never fetches a row.
        QCOMPARE(errorOf([&] {
                     db->query(QStringLiteral("SELECT VORDA_VEN.SQ_NAO_EXISTE.NEXTVAL SEQUENCIAL FROM DUAL"));
                 }),
                 QStringLiteral("ORA-02289: sequence does not exist"));
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "test_session.moc"
