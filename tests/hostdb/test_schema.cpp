// The host's business schema: every SELECT the module sends prepares against it, the column types are
// Oracle's, the sequences answer NEXTVAL under the names the module writes, and the views behave.
#include "db/DatabaseError.h"
#include "hostdb/EmbeddedDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sqlite3.h>

using hostdb::EmbeddedDatabase;

namespace {

// The statements of a corpus file: blocks ended by a line holding a single slash.
QStringList corpus(const QString& path) {
    // Parses the corpus in one pass, gathering lines in current until a separator closes the
    // block. A file that cannot be opened gives an empty list instead of an error, so a caller has
    // to check how many statements came back.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList statements;
    QString current;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // The separator must be the whole line, so a slash inside an expression or with a blank
        // after it stays part of the statement. Text mode turns CRLF into a bare newline, which
        // keeps the comparison true for files with Windows line ends.
        if (line == QLatin1String("/")) {
            statements << current;
            current.clear();
        } else if (!(current.isEmpty() && line.startsWith(QLatin1String("--")))) {
            // The newline goes between lines only. A blank line ahead of a statement leaves
            // current empty, so a "--" line after it is still dropped as a heading, while a "--"
            // line further down is kept as part of the SQL.
            current += (current.isEmpty() ? QString() : QStringLiteral("\n")) + line;
        }
    }
    // Text after the last separator is not returned, so the final statement of a corpus file needs
    // its own closing slash.
    return statements;
}

// Introspection of the SQLite file itself, outside the Oracle dialect.
QStringList rawColumn(sqlite3* handle, const char* sql) {
    // A query that fails to prepare returns the same empty list as one without rows, so callers
    // must assert on some expected content before they loop over the result.
    QStringList values;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
    // After a failed prepare the pointer is still null, and sqlite3_finalize accepts null, so one
    // call covers both outcomes.
    sqlite3_finalize(stmt);
    return values;
}

// Reads only the first column of the first row. The marker text keeps an empty result apart from
// an empty value and shows up readably in a failed QCOMPARE.
QString scalar(EmbeddedDatabase& db, const QString& sql) {
    auto cursor = db.query(sql);
    return cursor->next() ? cursor->toText(0) : QStringLiteral("<no row>");
}

} // namespace

// Each test and each data row works on a database file of its own, so rows inserted by one case
// cannot change the counts another case expects.
class TestSchema : public QObject {
    Q_OBJECT

private:
    // Holds all the database files of the run and deletes them when the test object goes away.
    QTemporaryDir m_dir;
    // Incremented before use, so the first file is host1.db and no two calls of freshDatabase
    // share a path.
    int m_files = 0;

    std::unique_ptr<EmbeddedDatabase> freshDatabase() {
        return EmbeddedDatabase::create(m_dir.filePath(QStringLiteral("host%1.db").arg(++m_files)));
    }

private slots:
    // The atLeast values are lower bounds. QFINDTESTDATA gives an empty path when the data is not
    // found; corpus then returns nothing, and 0 < 300 fails the row instead of letting an empty
    // loop pass.
    void everyHostStatementPrepares_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("atLeast");
        QTest::newRow("queries") << QFINDTESTDATA("data/host_selects.sql") << 300;
        QTest::newRow("changes") << QFINDTESTDATA("data/host_dml.sql") << 30;
    }

    // Takes each statement through translate and then sqlite3_prepare_v2 without ever stepping it.
    // Preparing already resolves tables, columns and functions, so a name lacking in the schema is
    // reported without binds or data.
    void everyHostStatementPrepares() {
        QFETCH(QString, path);
        QFETCH(int, atLeast);
        const QStringList statements = corpus(path);
        QVERIFY2(statements.size() >= atLeast, qPrintable(QStringLiteral("cannot read the corpus ") + path));
        auto db = freshDatabase();
        // Failures are collected rather than asserted one at a time, so a single run lists every
        // statement that needs attention.
        QStringList failures;
        for (const QString& statement : statements) {
            QString sqlite;
            // A refusal by the translator is recorded and the loop goes on; without the catch, the
            // first one would end the check for the rest of the corpus.
            try {
                sqlite = db->translate(statement);
            } catch (const db::DatabaseError& e) {
                failures << QStringLiteral("translate: %1\n  %2").arg(e.message(), statement.simplified());
                continue;
            }
            const QByteArray text = sqlite.toUtf8();
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db->handle(), text.constData(), -1, &stmt, nullptr) != SQLITE_OK)
                failures << QStringLiteral("%1\n  %2")
                                .arg(QString::fromUtf8(sqlite3_errmsg(db->handle())), statement.simplified());
            sqlite3_finalize(stmt);
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // Oracle type names only (the data layer maps field types from them), CODIGO_EMPRESA NUMBER(5,0)
    // in every table, a primary key on every table.
    void columnsCarryOracleTypes() {
        auto db = freshDatabase();
        // Anchored and case-sensitive: NUMBER, NUMBER(10), NUMBER(5,0), VARCHAR2(60), DATE and
        // CLOB match, while VARCHAR2 without a length or a SQLite name such as INTEGER does not.
        const QRegularExpression oracleType(
            QStringLiteral("^(NUMBER(\\(\\d+(,\\d+)?\\))?|VARCHAR2\\(\\d+\\)|DATE|CLOB)$"));
        QStringList problems;
        // The engine keeps the dictionary and its own tables; the business tables are checked here.
        const QStringList names = rawColumn(
            db->handle(),
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
            "AND name NOT LIKE 'HOSTDB%' AND name NOT IN ('DUAL', 'DBA_JOBS', 'ALL_USERS', 'DBA_USERS', "
            "'USER$', 'SYSAUTH$')");
        // One table known to exist proves that the catalogue query worked. rawColumn returns an
        // empty list on failure, and the loop below would then find no problems.
        QVERIFY(names.contains(QStringLiteral("CONTA_CONTABIL")));
        for (const QString& table : names) {
            sqlite3_stmt* stmt = nullptr;
            const QByteArray pragma = QStringLiteral("PRAGMA table_info(\"%1\")").arg(table).toUtf8();
            QCOMPARE(sqlite3_prepare_v2(db->handle(), pragma.constData(), -1, &stmt, nullptr), SQLITE_OK);
            bool hasKey = false;
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const QString column =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
                const QString type =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
                // The key position is 0 for ordinary columns and counts from 1 inside the key, so
                // one positive value is enough and composite keys pass too.
                hasKey = hasKey || sqlite3_column_int(stmt, 5) > 0;
                if (!oracleType.match(type).hasMatch())
                    problems << QStringLiteral("%1.%2 has type %3").arg(table, column, type);
                // The pattern above would accept NUMBER(10,0) here, so the company code gets an
                // exact comparison of its own.
                if (column == QLatin1String("CODIGO_EMPRESA") && type != QLatin1String("NUMBER(5,0)"))
                    problems << QStringLiteral("%1.CODIGO_EMPRESA is %2").arg(table, type);
            }
            sqlite3_finalize(stmt);
            if (!hasKey)
                problems << QStringLiteral("%1 has no primary key").arg(table);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The module writes sequence names with their schema and in mixed case.
    void sequencesAnswerNextval_data() {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"VORDA_VEN.SQ_PERMISSAO_CANCELAR_ROMANEIO", "VORDA_VEN.SQ_PERMISSAO_REMOV_PEDIDO_ROM",
              "VORDA_VEN.SQ_PARAMETROS_EXCECAO_AGT_CAN", "VORDA_VEN.SQ_USUARIO_EXCECAO_HORARIO",
              "VORDA_VEN.SQ_USUARIO_FORMA_EXPEDICAO", "VORDA_VEN.SQ_PARAM_NFE_CONTINGENCIA",
              "VORDA_VEN.SQ_PARAMETROS_AUTORIZA_XML", "VORDA_VEN.SQ_PERMIS_CONTROLE_VIDA_RECEP",
              "VORDA_VEN.SQ_PARAMETROS_OBS_CERTIFICADO", "VORDA_VEN.SQ_PARAMETROS_DT_ENTREGA_PED",
              "VORDA_VEN.SQ_USUARIO_EXCECAO_DT_ENTREGA", "VORDA_VEN.SQ_PERMISSAO_ANALISE_CREDITO",
              "VORDA_VEN.SQ_ALCADA_LIMITE_CREDITO", "VORDA_VEN.SQ_ALCADA_LIMITE_CREDITO_USUAR",
              "vorda_ven.seq_parametros_fornecedor_uf", "VORDA_VEN.SQ_PARAMETRO_EXPEDICAO_TENDAL",
              "VORDA_VEN.SQ_parametro_estacao_expedicao", "VORDA_VEN.SQ_PERMISSAO_TIPO_AGENTE"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }

    // The same text is run twice on a new database: 1 shows that the sequence starts fresh, and 2
    // that reading NEXTVAL advances it rather than returning a constant.
    void sequencesAnswerNextval() {
        QFETCH(QString, name);
        auto db = freshDatabase();
        const QString sql =
            QStringLiteral("SELECT ") + name + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL");
        QCOMPARE(scalar(*db, sql), QStringLiteral("1"));
        QCOMPARE(scalar(*db, sql), QStringLiteral("2"));
    }

    // The cargo-type list reads the view by its accented column names.
    void cargoTypeViewHasAccentedColumns() {
        auto db = freshDatabase();
        auto cursor = db->query(QStringLiteral("select *\n  from vorda_fis.v_tipo_carga"));
        QCOMPARE(cursor->columnCount(), 2);
        QCOMPARE(cursor->columnName(0), QStringLiteral("Código"));
        QCOMPARE(cursor->columnName(1), QStringLiteral("Descrição"));
        QSet<QString> codes;
        while (cursor->next())
            codes << cursor->toText(0);
        // Codes go into a set, so 11 means eleven different codes; a repeated row would not make
        // up for a lost one.
        QCOMPARE(codes.size(), 11);
        QVERIFY(codes.contains(QStringLiteral("5")));
    }

    // Reads a package function through TABLE(...) as if it were a table. Each variable must come
    // with a description, and the opening and closing markers of the consumer section are both
    // required, since one without the other cannot delimit text.
    void invoiceVariablesIncludeConsumerMarkers() {
        auto db = freshDatabase();
        auto cursor =
            db->query(QStringLiteral("SELECT T.CAMPO \"Campo\",\nT.SIGNIFICADO \"Significado\"\n"
                                     "FROM TABLE(VORDA_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL) T"));
        QSet<QString> fields;
        while (cursor->next()) {
            QVERIFY(!cursor->toText(1).isEmpty());
            fields << cursor->toText(0);
        }
        QVERIFY(fields.contains(QStringLiteral("<inicio_trecho_consumidor_final>")));
        QVERIFY(fields.contains(QStringLiteral("<final_trecho_consumidor_final>")));
    }

    // What the views show and hide, row by row.
    void viewsShowOnlyActiveRows_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QString>("expected");
        // Each row holds an insert, a query on the view and the text expected from it. Hidden rows
        // are probed with COUNT(*), which still returns a row, so the expected text is "0" and not
        // the no-row marker of scalar.
        QTest::newRow("inactive entity hidden")
            << "INSERT INTO VORDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (7, 70, "
               "'X', 0)"
            << "SELECT COUNT(*) FROM VORDA_VEN.V_ENTIDADE WHERE ID_ENTIDADE = 7"
            << "0";
        // NOME and NOME_FANTASIA differ on purpose of the check: only the trade name, which the
        // view publishes as FANTASIA, gives the expected text.
        QTest::newRow("active entity shown with its trade name")
            << "INSERT INTO VORDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, NOME_FANTASIA, ATIVA) "
               "VALUES (8, 80, 'Açougue Central Ltda', 'Açougue Central', 1)"
            << "SELECT FANTASIA FROM VORDA_VEN.V_ENTIDADE WHERE ID_ENTIDADE = 8"
            << "Açougue Central";
        QTest::newRow("inactive warehouse hidden")
            << "INSERT INTO VORDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA, ATIVO) "
               "VALUES (103, 'Desativado', 1, 0)"
            << "SELECT COUNT(*) FROM VORDA_MAT.V_ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = 103"
            << "0";
        QTest::newRow("active warehouse shown with its company")
            << "INSERT INTO VORDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA, ATIVO) "
               "VALUES (101, 'Câmara Fria', 1, 1)"
            << "SELECT CODIGO_EMPRESA FROM VORDA_MAT.V_ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = 101"
            << "1";
        // The table stores the state in SITUACAO, and the view is asked for it as ATIVO, so 'D'
        // written to the one must be found through the other.
        QTest::newRow("available product reads ATIVO 'D'")
            << "INSERT INTO VORDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SITUACAO) "
               "VALUES (1, 10001, 'Picanha', 'D')"
            << "select sequencial_produto from vorda_ven.v_produto where ativo = 'D'"
            << "1";
        // The chamber is 2 while the key is 1 and the code 10, so the answer 2 cannot come from
        // either of the other numeric columns.
        QTest::newRow("destination keeps its chamber")
            << "INSERT INTO VORDA_VEN.DESTINO_RECEPCAO_PRODUTO (ID_DESTINO_RECEPCAO_PRODUTO, CODIGO_DESTINO, "
               "DESCRICAO, ID_CAMARA, ATIVO) VALUES (1, 10, 'Estoque Resfriado', 2, 1)"
            << "SELECT ID_CAMARA FROM VORDA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT WHERE ID_CAMARA IS NOT NULL "
               "AND ATIVO = 1"
            << "2";
    }

    void viewsShowOnlyActiveRows() {
        QFETCH(QString, setup);
        QFETCH(QString, probe);
        QFETCH(QString, expected);
        auto db = freshDatabase();
        db->execute(setup);
        QCOMPARE(scalar(*db, probe), expected);
    }

    // POSSUI_FILHOS reads the parent-account column: a synthetic account has children, a leaf has none.
    void parentAccountsHaveChildren() {
        // Account 10 has no parent and account 11 names 10 as its parent. POSSUI_FILHOS is
        // therefore non-zero for 10 and 0 for 11, and the filter "= 0" leaves only CONTA 21301001.
        auto db = freshDatabase();
        db->execute(QStringLiteral(
            "INSERT INTO VORDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, "
            "CODIGO_EMPRESA, ATIVA, VISIVEL_FINANCEIRO) VALUES (10, 213, 'OBRIGAÇÕES', 1, 1, 1)"));
        db->execute(
            QStringLiteral("INSERT INTO VORDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, "
                           "CODIGO_EMPRESA, CODIGO_CONTA_PAI, ATIVA, VISIVEL_FINANCEIRO) "
                           "VALUES (11, 21301001, 'ICMS a Recolher', 1, 10, 1, 1)"));
        const QString accounts =
            QStringLiteral("SELECT CC.CONTA FROM VORDA_FIS.CONTA_CONTABIL CC WHERE CC.ATIVA = 1 AND "
                           "CC.VISIVEL_FINANCEIRO = 1 "
                           "AND VORDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0");
        auto cursor = db->query(accounts);
        QVERIFY(cursor->next());
        QCOMPARE(cursor->toText(0), QStringLiteral("21301001"));
        // The second next() must fail; otherwise the parent could also be in the result and the
        // test would pass on the first row alone.
        QVERIFY(!cursor->next());
    }
};

// Supplies a main() that needs no display. The moc include after it is required because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"
