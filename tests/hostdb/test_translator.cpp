// The Oracle-dialect rewriter, checked on the text it produces and on the rows SQLite then returns.
#include "db/DatabaseError.h"
#include "hostdb/OracleFunctions.h"
#include "hostdb/Translator.h"

#include <QElapsedTimer>
#include <QtTest>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

// sqlite3_close refuses while statements are still open, so every Statement on the connection has
// to be destroyed before the Connection is.
struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Connection = std::unique_ptr<sqlite3, SqliteCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Stand-ins for the session functions the engine registers (user, clock, sequences, company).
void fixedUser(sqlite3_context* ctx, int, sqlite3_value**) {
    // The literal lives as long as the program, so SQLITE_STATIC lets SQLite use it without making
    // a copy.
    sqlite3_result_text(ctx, "ANA", -1, SQLITE_STATIC);
}
void fixedClock(sqlite3_context* ctx, int, sqlite3_value**) {
    // A fixed value makes results with SYSDATE comparable. It is exact in binary, so it reads back
    // as "45000.5".
    sqlite3_result_double(ctx, 45000.5);
}
void fixedCompany(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_int(ctx, 7);
}
// Receives the test's map through the user data pointer given at registration. A name seen for the
// first time starts at 0 and is incremented before it is returned, so each sequence begins at 1
// independently.
void countingSequence(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* sequences = static_cast<std::map<QString, qint64>*>(sqlite3_user_data(ctx));
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    sqlite3_result_int64(ctx, ++(*sequences)[name]);
}

// Written in the Oracle dialect and run through the translator by init(), so names with a schema,
// in lower case or with # are created exactly as later queries will spell them.
const char* const schema[] = {
    "CREATE TABLE VORDA_GER.EMPENHO (CODIGO_EMPENHO NUMBER(10,0), ID_CONTA_CONTABIL NUMBER(10,0))",
    "CREATE TABLE vorda_fis.conta_contabil (codigo_conta_contabil NUMBER(10,0), conta NUMBER(10,0), "
    "possui_centro_custo NUMBER(1,0), codigo_empresa NUMBER(5,0))",
    "CREATE TABLE VORDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL NUMBER(10,0), "
    "CODIGO_OBJETO_CUSTO NUMBER(10,0))",
    "CREATE TABLE VORDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO NUMBER(10,0), DESCRICAO VARCHAR2(60))",
    "CREATE TABLE VORDA_FIS.FILIAL (CODIGO_EMPRESA NUMBER(5,0), CODIGO_EMPRESA_FILIAL NUMBER(5,0))",
    "CREATE TABLE VORDA.AUTO_TEXTO (ID_AUTO_TEXTO NUMBER(10,0), NOME VARCHAR2(60), ASSUNTO VARCHAR2(60), "
    "MENSAGEM CLOB, ID_PROCESSO_NOTIFICACAO NUMBER(10,0))",
    "CREATE TABLE VORDA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO NUMBER(10,0), DESCRICAO VARCHAR2(60))",
    "CREATE TABLE VORDA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE NUMBER(10,0), CODIGO_TIPO_CLIENTE "
    "VARCHAR2(5), "
    "ID_CANAL_VENDAS NUMBER(10,0))",
    "CREATE TABLE VORDA_FIN.TIPO_CLIENTE_CANAL (SEQUENCIAL_TIPO_CLIENTE NUMBER(10,0), ID_CANAL_VENDAS "
    "NUMBER(10,0), "
    "ID_TIPO_ATENDIMENTO NUMBER(10,0))",
    "CREATE TABLE VORDA_VEN.CANAL_VENDAS (ID_CANAL_VENDAS NUMBER(10,0), DESCRICAO VARCHAR2(60))",
    "CREATE TABLE VORDA_PCP.PALLET (ID_PALLET NUMBER(10,0), TIPO VARCHAR2(1), SITUACAO VARCHAR2(1), "
    "ID_ORDEM_VENDA NUMBER(10,0))",
    "CREATE TABLE VORDA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA NUMBER(10,0), DESCRICAO VARCHAR2(60))",
    "CREATE TABLE VORDA_PCP.LOTE_ENTRADA (ID_PALLET NUMBER(10,0))",
    "CREATE TABLE VORDA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(5,0), RAZAO_SOCIAL VARCHAR2(60), "
    "NOME_FANTASIA VARCHAR2(60), CGC VARCHAR2(20), PARTICIPA_CREDITO_COBRANCA NUMBER(1,0), "
    "EMPRESA_PLANO_CONTAS_ESPELHO NUMBER(5,0))",
    "CREATE TABLE VORDA_VEN.PARAMETROS_NFE_CONTINGENCIA (ID_PARAM_NFE_CONTINGENCIA NUMBER(10,0), "
    "MOTIVO VARCHAR2(60))",
    "CREATE TABLE VORDA_NFE.PPL_VARIAVEIS_DADOS_INFCPL (CAMPO VARCHAR2(30), SIGNIFICADO VARCHAR2(60))",
    "CREATE TABLE SYS.USER$ (USER# NUMBER, NAME VARCHAR2(30))",
    "CREATE TABLE sys.sysauth$ (grantee# NUMBER, privilege# NUMBER)",
    "CREATE TABLE SYS.DUAL (DUMMY VARCHAR2(1))",
    "CREATE TABLE VORDA_RH.FUNCIONARIO (USERNAME VARCHAR2(30), NOME VARCHAR2(60))",
};

// The expected results below depend on these links and gaps. Account 20 has two cost objects;
// account 30 points to object 300, which has no description row; client type 3 has no channel;
// company 3 names a mirror company 99 that does not exist.
const char* const rows[] = {
    "INSERT INTO VORDA_GER.EMPENHO VALUES (1, 10)",
    "INSERT INTO VORDA_GER.EMPENHO VALUES (2, 20)",
    "INSERT INTO VORDA_GER.EMPENHO VALUES (3, 30)",
    "INSERT INTO VORDA_FIS.CONTA_CONTABIL VALUES (10, 1010, 0, 1)",
    "INSERT INTO VORDA_FIS.CONTA_CONTABIL VALUES (20, 2020, 1, 1)",
    "INSERT INTO VORDA_FIS.CONTA_CONTABIL VALUES (30, 3030, 1, 4)",
    "INSERT INTO VORDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (10, 100)",
    "INSERT INTO VORDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (20, 100)",
    "INSERT INTO VORDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (20, 200)",
    "INSERT INTO VORDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (30, 300)",
    "INSERT INTO VORDA_GER.OBJETO_CUSTO VALUES (100, 'Frota')",
    "INSERT INTO VORDA_GER.OBJETO_CUSTO VALUES (200, 'Loja')",
    "INSERT INTO VORDA_FIS.FILIAL VALUES (1, 4)",
    "INSERT INTO VORDA.AUTO_TEXTO VALUES (1, 'Aviso', 'A', 'M', 7)",
    "INSERT INTO VORDA.AUTO_TEXTO VALUES (2, 'Fiscal', 'B', 'N', 5)",
    "INSERT INTO VORDA.AUTO_TEXTO VALUES (3, 'Solto', 'C', 'O', NULL)",
    "INSERT INTO VORDA.PROCESSO_NOTIFICACAO VALUES (7, 'Comercial')",
    "INSERT INTO VORDA.PROCESSO_NOTIFICACAO VALUES (5, 'Fiscal')",
    "INSERT INTO VORDA_FIN.TIPO_CLIENTE VALUES (1, 'A', 10)",
    "INSERT INTO VORDA_FIN.TIPO_CLIENTE VALUES (2, 'B', 10)",
    "INSERT INTO VORDA_FIN.TIPO_CLIENTE VALUES (3, 'C', NULL)",
    "INSERT INTO VORDA_FIN.TIPO_CLIENTE_CANAL VALUES (1, 20, 5)",
    "INSERT INTO VORDA_VEN.CANAL_VENDAS VALUES (10, 'Direto')",
    "INSERT INTO VORDA_VEN.CANAL_VENDAS VALUES (20, 'Atacado')",
    "INSERT INTO VORDA_PCP.PALLET VALUES (1, 'M', 'I', 1234)",
    "INSERT INTO VORDA_PCP.PALLET VALUES (2, 'N', 'C', NULL)",
    "INSERT INTO VORDA_VEN.ORDEM_VENDA VALUES (1234, 'Pedido X')",
    "INSERT INTO VORDA_PCP.LOTE_ENTRADA VALUES (1)",
    "INSERT INTO VORDA_PCP.LOTE_ENTRADA VALUES (1)",
    "INSERT INTO VORDA_FIS.EMPRESA VALUES (1, 'Matriz', 'M', '12.345.678/0001-90', 1, 2)",
    "INSERT INTO VORDA_FIS.EMPRESA VALUES (2, 'Espelho', 'E', '22', 0, NULL)",
    "INSERT INTO VORDA_FIS.EMPRESA VALUES (3, 'Órfã', 'O', '33', 0, 99)",
    "INSERT INTO VORDA_FIS.EMPRESA VALUES (4, 'Filial', 'F', '44', 0, 2)",
    "INSERT INTO VORDA_VEN.PARAMETROS_NFE_CONTINGENCIA VALUES (1, 'queda')",
    "INSERT INTO VORDA_VEN.PARAMETROS_NFE_CONTINGENCIA VALUES (2, 'manutenção')",
    "INSERT INTO VORDA_NFE.PPL_VARIAVEIS_DADOS_INFCPL VALUES ('#PEDIDO#', 'Número do pedido')",
    "INSERT INTO DUAL VALUES ('X')",
    "INSERT INTO SYS.USER$ VALUES (1, 'ANA')",
    "INSERT INTO SYS.USER$ VALUES (2, 'BRUNO')",
    "INSERT INTO SYS.USER$ VALUES (10, 'VORDA_USER')",
    "INSERT INTO SYS.SYSAUTH$ VALUES (1, 10)",
    "INSERT INTO VORDA_RH.FUNCIONARIO VALUES ('ANA', 'Ana Lima')",
    "INSERT INTO VORDA_RH.FUNCIONARIO VALUES ('BRUNO', 'Bruno Reis')",
};

// Joins with newlines and adds none at the end, so a query reaches the translator with the line
// breaks a multi-line statement has.
QString joinLines(std::initializer_list<const char*> lines) {
    QStringList parts;
    for (const char* l : lines)
        parts << QString::fromUtf8(l);
    return parts.join(u'\n');
}

} // namespace

// The tests fall into two kinds: some compare only the translated text, others run the translation
// on an in-memory database. init() rebuilds that database before each test and each data row, so
// changes made by one never reach the next.
class TestTranslator : public QObject {
    Q_OBJECT

private:
    hostdb::Translator m_translator;
    Connection m_db;
    // SQLite keeps the address of this map as the user data of NEXTVAL. The map must stay in place
    // while the connection is open, which is why init() clears it and does not replace it.
    std::map<QString, qint64> m_sequences;

    // Translates and compiles one statement and hands ownership to the caller. On failure SQLite
    // leaves raw null, so there is nothing to release, and the exception carries the rewritten SQL
    // next to SQLite's message.
    Statement prepare(const QString& oracleSql) {
        const QByteArray sql = m_translator.translate(oracleSql).toUtf8();
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(m_db.get(), sql.constData(), int(sql.size()), &raw, nullptr) != SQLITE_OK)
            throw db::DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db.get())) + u'\n' +
                                    QString::fromUtf8(sql));
        return Statement(raw);
    }

    // Binds by the upper-cased name, as the engine does.
    void bind(sqlite3_stmt* stmt, const QVariantMap& binds) {
        for (auto it = binds.cbegin(); it != binds.cend(); ++it) {
            // SQLite wants the name with its colon. A bind that occurs several times in a
            // statement has a single index, so setting it once serves each occurrence.
            const int index =
                sqlite3_bind_parameter_index(stmt, (u':' + it.key().toUpper()).toUtf8().constData());
            // Index 0 means the statement has no such parameter. Throwing here exposes a misspelt
            // key, which would otherwise leave the real parameter NULL and only change the result.
            if (index == 0)
                throw db::DatabaseError(QStringLiteral("no bind named %1").arg(it.key()));
            // Null is tested first because a null variant can still carry a type. Text is bound
            // with SQLITE_TRANSIENT because the converted bytes are a temporary that is gone after
            // the call, so SQLite has to copy them.
            const QVariant& v = it.value();
            if (v.isNull())
                sqlite3_bind_null(stmt, index);
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(stmt, index, v.toDouble());
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(stmt, index, v.toLongLong());
            else
                sqlite3_bind_text(stmt, index, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
    }

    // Runs a statement to its end and turns each row into one string with its cells joined by a
    // bar, such as "1|Aviso". A NULL cell becomes the word NULL, which keeps it apart from empty
    // text.
    QStringList query(const QString& oracleSql, const QVariantMap& binds = {}) {
        Statement stmt = prepare(oracleSql);
        bind(stmt.get(), binds);
        QStringList result;
        int rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
            QStringList cells;
            for (int c = 0; c < sqlite3_column_count(stmt.get()); ++c) {
                cells << (sqlite3_column_type(stmt.get(), c) == SQLITE_NULL
                              ? QStringLiteral("NULL")
                              : QString::fromUtf8(
                                    reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), c))));
            }
            result << cells.join(u'|');
        }
        // The loop also stops on an error. Without this check, a statement failing halfway would
        // look like a shorter but valid result.
        if (rc != SQLITE_DONE)
            throw db::DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db.get())));
        return result;
    }

    // Drops the rows but still steps the statement to the end, which is what makes CREATE and
    // INSERT take effect.
    void execute(const QString& oracleSql) { query(oracleSql); }

private slots:
    void init() {
        sqlite3* raw = nullptr;
        // Each in-memory connection is a separate, empty database, so nothing has to be deleted
        // between tests.
        QCOMPARE(sqlite3_open(":memory:", &raw), SQLITE_OK);
        m_db.reset(raw);
        m_sequences.clear();
        // Functions are registered before the tables and rows are loaded, and the ones below add
        // what depends on a session: user, clock, company and sequences.
        hostdb::registerOracleFunctions(raw);
        sqlite3_create_function_v2(raw, "USER", 0, SQLITE_UTF8, nullptr, fixedUser, nullptr, nullptr,
                                   nullptr);
        sqlite3_create_function_v2(raw, "SYSDATE", 0, SQLITE_UTF8, nullptr, fixedClock, nullptr, nullptr,
                                   nullptr);
        // The name has to match what the translator makes of VORDA.PKG_VORDA.Get_Empresa: the
        // schema dropped, then package and routine joined by two underscores.
        sqlite3_create_function_v2(raw, "PKG_VORDA__GET_EMPRESA", 0, SQLITE_UTF8, nullptr, fixedCompany,
                                   nullptr, nullptr, nullptr);
        // Takes the sequence name as its one argument, because the translator turns sq_x.nextval
        // into NEXTVAL('SQ_X').
        sqlite3_create_function_v2(raw, "NEXTVAL", 1, SQLITE_UTF8, &m_sequences, countingSequence, nullptr,
                                   nullptr, nullptr);
        // All tables are created before the first row is inserted.
        for (const char* ddl : schema)
            execute(QString::fromUtf8(ddl));
        for (const char* row : rows)
            execute(QString::fromUtf8(row));
    }

    // Closes the connection while the sequence map it points to still exists.
    void cleanup() { m_db.reset(); }

    // Each row pairs an input with the exact output. The comparison covers blanks and line breaks
    // too, so a change in layout also fails.
    void rewritesText_data() {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QString>("sqlite");

        // Unquoted names fold to upper case as in Oracle, while a quoted alias and a literal keep
        // case and accents because their text reaches the user.
        QTest::newRow("folds unquoted names, keeps quoted ones and literals")
            << QString::fromUtf8("select p.nome \"Código\", 'Não é' x from tab p")
            << QString::fromUtf8("SELECT P.NOME \"Código\", 'Não é' X FROM TAB P");
        QTest::newRow("bind names upper case, :1 as is") << "where a = :codigo_Empresa and b = :1"
                                                         << "WHERE A = :CODIGO_EMPRESA AND B = :1";
        // The prefix has to go because SQLite reads a name before the dot as an attached database.
        // Aliases after the table name stay.
        QTest::newRow("schema prefixes in any case")
            << "select * from VORDA_VEN.PARAMETROS P, vorda_fis.empresa, Vorda_Fin.tipo_cadastro_usuario t"
            << "SELECT * FROM PARAMETROS P, EMPRESA, TIPO_CADASTRO_USUARIO T";
        QTest::newRow("DML targets")
            << "update VORDA_FIS.EMPRESA set x = 1; insert into vorda_ven.t (a) values (1)"
            << "UPDATE EMPRESA SET X = 1; INSERT INTO T (A) VALUES (1)";
        // SQLite calls a function only with parentheses, so an Oracle routine without arguments
        // gets an empty pair. EMPRESA after it remains the column alias.
        QTest::newRow("package routine without arguments")
            << "select VORDA.PKG_VORDA.Get_Empresa EMPRESA from dual"
            << "SELECT PKG_VORDA__GET_EMPRESA() EMPRESA FROM DUAL";
        QTest::newRow("package routines inside NVL")
            << "SELECT NVL(vorda.pkg_vorda.get_NO_INSERT,0) NO_INSERT from DUAL"
            << "SELECT NVL(PKG_VORDA__GET_NO_INSERT(),0) NO_INSERT FROM DUAL";
        QTest::newRow("package routine with arguments") << "VORDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(x) = 0"
                                                        << "PKG_CONTA_CONTABIL__POSSUI_FILHOS(X) = 0";
        QTest::newRow("schema routine")
            << "substr(VORDA.CONVERTE_NUMERO_EM_HORAS(P.X),1,10), vorda.so_numero(J.WHAT)"
            << "SUBSTR(CONVERTE_NUMERO_EM_HORAS(P.X),1,10), SO_NUMERO(J.WHAT)";
        // With three parts the middle one is a table and not a package, so only the schema is
        // removed and the column stays qualified.
        QTest::newRow("schema.table.column is a column of the bare table")
            << "select VORDA_MAT.ALMOXARIFADO.NOME from VORDA_MAT.ALMOXARIFADO"
            << "SELECT ALMOXARIFADO.NOME FROM ALMOXARIFADO";
        // A bare USER or SYSDATE would be taken for a column by SQLite, so it becomes a call. The
        // quoted "USER" is an alias and must not change.
        QTest::newRow("bare SYSDATE and USER")
            << "select user \"USER\", SYSDATE \"Data\" from dual where u.usuario = USER"
            << "SELECT USER() \"USER\", SYSDATE() \"Data\" FROM DUAL WHERE U.USUARIO = USER()";
        // After a dot the word is a column, before parentheses it is already a call, and in quotes
        // it is a name; none of the three gets another pair.
        QTest::newRow("USER as a column or a call is left alone") << "select t.user, user(), \"USER\" from t"
                                                                  << "SELECT T.USER, USER(), \"USER\" FROM T";
        QTest::newRow("sequences")
            << "SELECT VORDA_VEN.SQ_parametro_estacao_expedicao.NEXTVAL SEQUENCIAL FROM DUAL"
            << "SELECT NEXTVAL('SQ_PARAMETRO_ESTACAO_EXPEDICAO') SEQUENCIAL FROM DUAL";
        QTest::newRow("sequence without schema") << "values (sq_x.nextval)"
                                                 << "VALUES (NEXTVAL('SQ_X'))";
        // The function call is replaced by its last name part, which then reads as an ordinary
        // table and keeps its alias T.
        QTest::newRow("TABLE(function)")
            << "SELECT * FROM TABLE(VORDA_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL) T"
            << "SELECT * FROM PPL_VARIAVEIS_DADOS_INFCPL T";
        // SQLite does not accept # in a plain name, so such names are quoted in their upper-case
        // form. A $ after the first character is accepted and needs no quotes.
        QTest::newRow("names with # quoted, $ kept")
            << "select name, user# from sys.user$ where privs.grantee# = user$.user#"
            << "SELECT NAME, \"USER#\" FROM USER$ WHERE PRIVS.\"GRANTEE#\" = USER$.\"USER#\"";
        // SQLite takes an alias on the target of DELETE or UPDATE only after AS, where Oracle
        // writes it directly after the table.
        QTest::newRow("DELETE alias gets AS")
            << "Delete from vorda_ven.parametros_nfe_contingencia p where p.id = :id"
            << "DELETE FROM PARAMETROS_NFE_CONTINGENCIA AS P WHERE P.ID = :ID";
        // The word after the table is WHERE here and must not be mistaken for an alias.
        QTest::newRow("DELETE without alias") << "delete from vorda_ven.t where a = 1"
                                              << "DELETE FROM T WHERE A = 1";
        QTest::newRow("UPDATE alias gets AS") << "update vorda_ven.t x set x.a = 1"
                                              << "UPDATE T AS X SET X.A = 1";
        // DELETE and UPDATE also occur in foreign key clauses. Taking them for statements would
        // treat CASCADE as a table and insert an AS after it.
        QTest::newRow("DELETE/UPDATE inside DDL are not statements")
            << "create table t (a number references u(a) on update cascade on delete cascade)"
            << "CREATE TABLE T (A NUMBER REFERENCES U(A) ON UPDATE CASCADE ON DELETE CASCADE)";
        // The doubled quote does not end the literal, so the delete, the package call and the mark
        // inside it must come out unchanged.
        QTest::newRow("literal that looks like SQL")
            << "select 'vorda.pkg.f sysdate user x.nextval a(+) = b'' delete from t p' from dual"
            << "SELECT 'vorda.pkg.f sysdate user x.nextval a(+) = b'' delete from t p' FROM DUAL";
        // An apostrophe in a comment must not open a literal; if it did, the FROM on the next line
        // would be swallowed and stay in lower case.
        QTest::newRow("comments kept, quotes inside them ignored")
            << "SELECT /*PRG# 4512*/ a /* it's vorda.x (+) */ -- o'clock\nfrom t"
            << "SELECT /*PRG# 4512*/ A /* it's vorda.x (+) */ -- o'clock\nFROM T";
        QTest::newRow("blank runs and line breaks kept")
            << "  SELECT JOB JOB                        FROM DBA_JOBS ,\n\t  x  "
            << "  SELECT JOB JOB                        FROM DBA_JOBS ,\n\t  X  ";
        // The declared types have to survive because SQLite reports them back as written, and the
        // column type is read from there.
        QTest::newRow("Oracle type names kept in DDL")
            << "create table vorda_ven.t (a number(5,0), b varchar2(60), c date, d clob)"
            << "CREATE TABLE T (A NUMBER(5,0), B VARCHAR2(60), C DATE, D CLOB)";
        QTest::newRow("passes CAST, analytic, CTE, LIMIT")
            << "with x as materialized (select cast(d as varchar2(60)) c, count(1) over(partition by d) n "
               "from t "
               "limit -1) select * from x"
            << "WITH X AS MATERIALIZED (SELECT CAST(D AS VARCHAR2(60)) C, COUNT(1) OVER(PARTITION BY D) N "
               "FROM T "
               "LIMIT -1) SELECT * FROM X";
        // The statement is returned as it came, lower case included, since folding would change
        // the password.
        QTest::newRow("SET ROLE untouched") << "set role vorda_user identified by \"s3cr'et\""
                                            << "set role vorda_user identified by \"s3cr'et\"";
        // SQLite's || gives NULL as soon as one operand is NULL, while Oracle treats NULL as empty
        // text. The chain becomes one CONCAT with all its operands instead of nested pairs.
        QTest::newRow("concatenation chain") << "select a || ' - ' || t.b x from t"
                                             << "SELECT CONCAT(A, ' - ', T.B) X FROM T";
        // An expression without an alias is named by its source text, in upper case and without
        // blanks, as Oracle names such a column. The name is built from the original operators and
        // not from the CONCAT calls.
        QTest::newRow("concatenation nested in a call and a group")
            << "select f(a||b) || (c || :d) from t"
            << "SELECT CONCAT(F(CONCAT(A,B)), (CONCAT(C, :D))) AS \"F(A||B)||(C||:D)\" FROM T";
        // In Oracle + and || have the same level, whereas SQLite binds || tighter. Nesting the
        // calls fixes the Oracle order: first a + b, then the concatenation.
        QTest::newRow("concatenation shares the level of +, left to right") << "a + b || c"
                                                                            << "CONCAT(ORA_ADD(A, B), C)";
        // Read from the inside: b times -c, divided by d, is subtracted from a; e is appended to
        // that, and 1 is added to the text last. The sign in -c belongs to the operand and does
        // not become a subtraction.
        QTest::newRow("arithmetic levels")
            << "select a - b * -c / d || e + 1 from t"
            << "SELECT ORA_ADD(CONCAT(ORA_SUB(A, ORA_DIV(ORA_MUL(B, -C), D)), E), 1) "
               "AS \"A-B*-C/D||E+1\" FROM T";
        // Only the first item gets a generated name. The second already has the alias y, and the
        // third is wrapped in parentheses and stays unnamed.
        QTest::newRow("expression items named by their text, aliases kept")
            << "select distinct sysdate - 1, 'a' || x y, (a + 1) from t"
            << "SELECT DISTINCT ORA_SUB(SYSDATE(), 1) AS \"SYSDATE-1\", CONCAT('a', X) Y, (ORA_ADD(A, 1)) "
               "FROM T";
        // Oracle has no empty text, so '' turns into NULL. The comparison A = NULL then matches no
        // row, just as a = '' matches none in Oracle.
        QTest::newRow("empty text is NULL") << "select '' x from t where a = ''"
                                            << "SELECT NULL X FROM T WHERE A = NULL";
        // SQLite compares text and number by storage type, so 'a' = 1 would be false without an
        // error. A literal is wrapped when the other side is clearly numeric; in 'b' = x the type
        // of x is unknown and the literal stays.
        QTest::newRow("text compared with a number is converted")
            << "where 'a' = 1 and 2 + x < '3' and 'b' = x"
            << "WHERE TO_NUMBER('a') = 1 AND ORA_ADD(2, X) < TO_NUMBER('3') AND 'b' = X";
        // Names are added only to items of the select list. The same words in WHERE become calls
        // without an AS.
        QTest::newRow("bare SYSDATE and USER items named")
            << "select sysdate, user from dual where sysdate > user"
            << "SELECT SYSDATE() AS \"SYSDATE\", USER() AS \"USER\" FROM DUAL WHERE SYSDATE() > USER()";
        // A star after a dot or alone in parentheses and a minus with nothing before it have no
        // left operand, so none of them becomes an ORA_ call.
        QTest::newRow("stars and signs are no operators") << "select t.*, count(*), -1 from t limit -1"
                                                          << "SELECT T.*, COUNT(*), -1 FROM T LIMIT -1";
        // The whole CASE ... END counts as one operand, and the concatenation inside its THEN
        // branch is rewritten separately.
        QTest::newRow("concatenation with CASE") << "'x' || case when a = 1 then 'y' || b end"
                                                 << "CONCAT('x', CASE WHEN A = 1 THEN CONCAT('y', B) END)";
        // The OVER clause belongs to the operand; cutting it at count(*) would leave OVER outside
        // the CONCAT.
        QTest::newRow("concatenation next to an analytic call")
            << "count(*) over (partition by a) || 'x'"
            << "CONCAT(COUNT(*) OVER (PARTITION BY A), 'x')";
        QTest::newRow("concatenation with a signed operand") << "'x' || -1"
                                                             << "CONCAT('x', -1)";
        // The marked condition moves from WHERE to ON. As it was the only condition, WHERE
        // disappears, and ORDER BY follows the join directly.
        QTest::newRow("outer join, mark on the right")
            << "SELECT P.A FROM VORDA_PCP.PALLET P, VORDA_VEN.ORDEM_VENDA OV WHERE P.ID = OV.ID(+) ORDER BY "
               "P.A"
            << "SELECT P.A FROM PALLET P LEFT JOIN ORDEM_VENDA OV ON P.ID = OV.ID ORDER BY P.A";
        // The marked filter y.c(+) = 2 goes to ON with the join condition. Left in WHERE, it would
        // drop the rows of x that have no partner, since Y.C is NULL there. The unmarked x.z = 3
        // stays in WHERE.
        QTest::newRow("outer join, mark on the left with a blank, filter kept")
            << "select 1 from a x, b y where y.k (+) = x.k and y.c(+) = 2 and x.z = 3"
            << "SELECT 1 FROM A X LEFT JOIN B Y ON Y.K = X.K AND Y.C = 2 WHERE X.Z = 3";
        // Each branch of the UNION is rewritten by itself, so the comma list and WHERE of the
        // second branch remain as they are.
        QTest::newRow("outer join in one branch of a UNION")
            << "select a.x from a, b where a.k = b.k(+) union all select c.x from c where c.k = 1 order by 1"
            << "SELECT A.X FROM A LEFT JOIN B ON A.K = B.K UNION ALL SELECT C.X FROM C WHERE C.K = 1 ORDER "
               "BY 1";
        // A LEFT JOIN needs the preserved table on its left, so the tables change places when the
        // marked one is listed first.
        QTest::newRow("outer table written first") << "select 1 from b y, a x where y.k(+) = x.k"
                                                   << "SELECT 1 FROM A X LEFT JOIN B Y ON Y.K = X.K";
    }

    void rewritesText() {
        QFETCH(QString, oracle);
        QFETCH(QString, sqlite);
        QCOMPARE(m_translator.translate(oracle), sqlite);
    }

    void outerJoinRows_data() {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QVariantMap>("binds");
        QTest::addColumn<QStringList>("expected");

        // The DECODE returns the cost object only when the account has exactly one. With none or
        // several it gives NULL, and the outer join to OBJETO_CUSTO then finds nothing but must
        // keep the row.
        const QString contaContabil = joinLines({
            "SELECT /*PRG# 4512*/ Tmp.*,",
            "       o.descricao",
            " FROM(",
            "SELECT e.codigo_empenho,",
            "       c.possui_centro_custo,",
            "       (SELECT COUNT(1) FROM vorda_fis.conta_contabil_objeto_custo co",
            "         WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) possui_objeto_custo,",
            "       decode((SELECT COUNT(1) FROM vorda_fis.conta_contabil_objeto_custo co",
            "                WHERE co.codigo_conta_contabil = c.codigo_conta_contabil),1,",
            "              (SELECT co.codigo_objeto_custo FROM vorda_fis.conta_contabil_objeto_custo co",
            "                WHERE co.codigo_conta_contabil = c.codigo_conta_contabil),NULL) "
            "codigo_objeto_custo,",
            "       c.codigo_conta_contabil,",
            "       c.conta",
            "  FROM vorda_ger.empenho e,",
            "       vorda_fis.conta_contabil c",
            " WHERE e.Id_Conta_Contabil = c.codigo_conta_contabil",
            "   and e.codigo_empenho = :codigo_empenho",
            ")tmp,",
            " vorda_ger.objeto_custo o",
            " WHERE tmp.codigo_objeto_custo = o.codigo_objeto_custo (+)",
        });
        // Commitment 1 leads to account 10, which has the single object 100, and its description
        // "Frota" fills the last cell.
        QTest::newRow("inline view preserved, outer row present")
            << contaContabil << QVariantMap{{"codigo_empenho", 1.0}}
            << QStringList{"1|0|1|100|10|1010|Frota"};
        // Account 20 has two objects, so the count is 2 and DECODE yields NULL for the code. The
        // row is still returned, with a NULL description.
        QTest::newRow("inline view preserved, DECODE gives NULL")
            << contaContabil << QVariantMap{{"codigo_empenho", 2.0}}
            << QStringList{"2|1|2|NULL|20|2020|NULL"};
        // Here the code 300 is known but has no row in OBJETO_CUSTO, so only the description is
        // NULL.
        QTest::newRow("inline view preserved, outer row missing")
            << contaContabil << QVariantMap{{"codigo_empenho", 3.0}} << QStringList{"3|1|1|300|30|3030|NULL"};

        const QString contaContabilAnt = joinLines({
            "SELECT /*PRG# 5998*/ Tmp.*,",
            "       o.descricao",
            " FROM(",
            "SELECT c.conta,",
            "       c.possui_centro_custo,",
            "       c.codigo_conta_contabil,",
            "       (SELECT co.codigo_objeto_custo FROM vorda_fis.conta_contabil_objeto_custo co",
            "         WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) codigo_objeto_custo",
            "  FROM vorda_fis.conta_contabil c",
            " WHERE c.conta = :conta",
            "   AND ((c.codigo_empresa = :codigo_empresa) OR",
            "               (codigo_empresa IN (SELECT e.codigo_empresa",
            "                                     FROM vorda_fis.filial e",
            "                                    WHERE e.codigo_empresa_filial = :codigo_empresa)))",
            ")tmp,",
            " vorda_ger.objeto_custo o",
            " WHERE tmp.codigo_objeto_custo = o.codigo_objeto_custo (+)",
        });
        // Account 1010 belongs to company 1. Company 4 reaches it because FILIAL holds the pair 1,
        // 4, so the IN branch of the OR matches; the bind is used in both branches.
        QTest::newRow("OR inside the inline view, repeated bind, branch company")
            << contaContabilAnt << QVariantMap{{"conta", 1010.0}, {"codigo_empresa", 4.0}}
            << QStringList{"1010|0|10|100|Frota"};
        // Company 3 neither owns the account nor appears as a branch in FILIAL, so both sides of
        // the OR fail.
        QTest::newRow("repeated bind, other company")
            << contaContabilAnt << QVariantMap{{"conta", 1010.0}, {"codigo_empresa", 3.0}} << QStringList{};

        // The join on PN is marked but the filter on PN is not. Oracle applies such a filter after
        // the join, so it has to remain in WHERE.
        const QString autoTexto =
            joinLines({" SELECT AT.ID_AUTO_TEXTO", "      , AT.NOME", "  FROM VORDA.AUTO_TEXTO AT,",
                       "       VORDA.PROCESSO_NOTIFICACAO PN",
                       " WHERE AT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO(+) ",
                       "   AND PN.ID_PROCESSO_NOTIFICACAO  = :ID_PROCESSO_NOTIFICACAO     ",
                       "   AND AT.ID_AUTO_TEXTO            = :ID_AUTO_TEXTO               "});
        QTest::newRow("filter on the outer table stays in WHERE")
            << autoTexto << QVariantMap{{"ID_PROCESSO_NOTIFICACAO", 7.0}, {"ID_AUTO_TEXTO", 1.0}}
            << QStringList{"1|Aviso"};
        QTest::newRow("filter on the outer table rejects other processes")
            << autoTexto << QVariantMap{{"ID_PROCESSO_NOTIFICACAO", 7.0}, {"ID_AUTO_TEXTO", 2.0}}
            << QStringList{};
        // Text 3 has no process, so PN comes back as NULL and the filter = 7 rejects the row. If
        // the filter had moved into ON, the row would wrongly appear.
        QTest::newRow("filter on the outer table rejects a missing outer row")
            << autoTexto << QVariantMap{{"ID_PROCESSO_NOTIFICACAO", 7.0}, {"ID_AUTO_TEXTO", 3.0}}
            << QStringList{};

        // CVI hangs on IC, which is itself an outer table, so IC must be joined before CVI. CVP
        // and CVI are the same table under two aliases and must stay apart.
        const QString canalVendas = joinLines({
            "SELECT TMP.*",
            "  FROM(",
            "SELECT NVL(IC.ID_CANAL_VENDAS,TP.ID_CANAL_VENDAS) ID_CANAL_VENDAS ,",
            "       NVL(CVI.DESCRICAO,CVP.DESCRICAO) DESCRICAO_CANAL_VENDAS ,",
            "       TP.CODIGO_TIPO_CLIENTE ,",
            "       IC.ID_TIPO_ATENDIMENTO",
            "  FROM VORDA_FIN.TIPO_CLIENTE TP ,",
            "       VORDA_FIN.TIPO_CLIENTE_CANAL IC ,",
            "       VORDA_VEN.CANAL_VENDAS CVP ,",
            "       VORDA_VEN.CANAL_VENDAS CVI ",
            " WHERE IC.SEQUENCIAL_TIPO_CLIENTE(+)                    = TP.SEQUENCIAL_TIPO_CLIENTE ",
            "   AND CVP.ID_CANAL_VENDAS(+)                           = TP.ID_CANAL_VENDAS",
            "   AND CVI.ID_CANAL_VENDAS(+)                           = IC.ID_CANAL_VENDAS   ",
            "   AND NVL(IC.ID_TIPO_ATENDIMENTO,:ID_TIPO_ATENDIMENTO) = :ID_TIPO_ATENDIMENTO ",
            "   AND TP.CODIGO_TIPO_CLIENTE                           = :CODIGO_TIPO_CLIENTE",
            "   ) TMP",
            " WHERE    ID_CANAL_VENDAS IS NOT NULL",
        });
        // Type A has its own row in TIPO_CLIENTE_CANAL with channel 20 and service 5. NVL prefers
        // those to channel 10 of the type itself, hence "Atacado".
        QTest::newRow("chain: both outer rows present")
            << canalVendas << QVariantMap{{"ID_TIPO_ATENDIMENTO", 5.0}, {"CODIGO_TIPO_CLIENTE", "A"}}
            << QStringList{"20|Atacado|A|5"};
        // The row of type A carries service 5, so NVL(5, 6) = 6 is false and the row is removed
        // after the join. It must not fall back to channel 10.
        QTest::newRow("chain: outer row of another service filtered after the join")
            << canalVendas << QVariantMap{{"ID_TIPO_ATENDIMENTO", 6.0}, {"CODIGO_TIPO_CLIENTE", "A"}}
            << QStringList{};
        // Type B has no row of its own, so NVL(NULL, 6) = 6 holds, and channel 10 with "Direto"
        // comes from the type. The service stays NULL.
        QTest::newRow("chain: first outer row missing, second follows it")
            << canalVendas << QVariantMap{{"ID_TIPO_ATENDIMENTO", 6.0}, {"CODIGO_TIPO_CLIENTE", "B"}}
            << QStringList{"10|Direto|B|NULL"};
        // Type C has no channel in either place, so ID_CANAL_VENDAS is NULL and the outer WHERE
        // removes the row.
        QTest::newRow("chain: nothing to join")
            << canalVendas << QVariantMap{{"ID_TIPO_ATENDIMENTO", 6.0}, {"CODIGO_TIPO_CLIENTE", "C"}}
            << QStringList{};

        // Pallet 2 has no order: TO_CHAR gives NULL, and the concatenation leaves just " - ". For
        // pallet 1 the mask gives " 00001234", with a leading blank where the sign would be. 'C'
        // sorts before 'I', so pallet 2 comes first.
        QTest::newRow("masks, DECODE, || over a missing outer row, a count")
            << joinLines(
                   {"SELECT P.ID_PALLET \"N° Pallet\",",
                    "DECODE(P.TIPO,'M','Misto', 'Normal') \"Tipo Pallet\",",
                    "DECODE(P.SITUACAO, 'I', 'IMCOMPLETO', 'E', 'ENCERRADO', 'C', 'COMPLETO') \"Situação\",",
                    "(TO_CHAR(OV.ID_ORDEM_VENDA,'00000000') || ' - ' || OV.DESCRICAO) \"Ordem Venda\",",
                    "(SELECT COUNT(1) FROM VORDA_PCP.LOTE_ENTRADA L", "WHERE",
                    "L.ID_PALLET = P.ID_PALLET) \"Qtd Caixas Palletizadas\"", "FROM VORDA_PCP.PALLET P,",
                    "VORDA_VEN.ORDEM_VENDA OV", "WHERE P.ID_ORDEM_VENDA = OV.ID_ORDEM_VENDA(+)",
                    "ORDER BY P.SITUACAO"})
            << QVariantMap{}
            << QStringList{"2|Normal|COMPLETO| - |0", "1|Misto|IMCOMPLETO| 00001234 - Pedido X|2"};

        // Company 1 mirrors company 2. Company 2 names none, and company 3 names 99, which does
        // not exist, so both show NULL. Company 4 is a branch in FILIAL and is excluded by NOT
        // EXISTS.
        QTest::newRow("self join inside an alias-less inline view with ORDER BY")
            << joinLines({"SELECT * FROM (", "    SELECT", "      E.CODIGO_EMPRESA \"Codigo\",",
                          "      E.RAZAO_SOCIAL \"Razão_Social\",", "      S.RAZAO_SOCIAL \"Espelho\"",
                          "    FROM VORDA_FIS.EMPRESA E,", "         VORDA_FIS.EMPRESA S",
                          "   WHERE S.CODIGO_EMPRESA (+) = E.EMPRESA_PLANO_CONTAS_ESPELHO",
                          "     AND NOT EXISTS (SELECT 1 FROM VORDA_FIS.FILIAL F",
                          "                      WHERE F.CODIGO_EMPRESA_FILIAL = E.CODIGO_EMPRESA",
                          "                     )", "ORDER BY  E.CODIGO_EMPRESA", ")"})
            << QVariantMap{}
            << QStringList{"1|Matriz|Espelho", "2|Espelho|NULL", QString::fromUtf8("3|Órfã|NULL")};

        // Company 1 has accounts with centre flag 0 and 1, and only 1010 joins. Company 4 has just
        // account 3030 with flag 1; as the flag test belongs to ON, the company stays with NULL
        // instead of vanishing.
        QTest::newRow("two conditions on one outer table make one ON")
            << "select e.codigo_empresa, c.conta from vorda_fis.empresa e, vorda_fis.conta_contabil c "
               "where c.codigo_empresa(+) = e.codigo_empresa and c.possui_centro_custo(+) = 0 order by 1"
            << QVariantMap{} << QStringList{"1|1010", "2|NULL", "3|NULL", "4|NULL"};

        // The mark is resolved inside the subquery while e still refers to the outer statement.
        // Accounts 10 and 20 belong to company 1 and account 30 to company 4, which gives these
        // two codes.
        QTest::newRow("outer join inside a subquery of the WHERE")
            << "select e.codigo_empresa from vorda_fis.empresa e where exists (select 1 from "
               "vorda_ger.empenho m, "
               "vorda_fis.conta_contabil c where m.id_conta_contabil = c.codigo_conta_contabil(+) "
               "and c.codigo_empresa = e.codigo_empresa) order by 1"
            << QVariantMap{} << QStringList{"1", "4"};

        // "COMERCIAL" contains CIAL and "FISCAL" does not, so text 2 drops out. Text 3 stays
        // through IS NULL, which needs the row kept by the inner outer join.
        QTest::newRow("search wrapper around an outer join")
            << joinLines({"SELECT * FROM (",
                          "SELECT AT.ID_AUTO_TEXTO AS \"Código\", PN.DESCRICAO AS \"Descrição\"",
                          "FROM VORDA.AUTO_TEXTO AT,", "VORDA.PROCESSO_NOTIFICACAO PN",
                          "WHERE AT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO(+)", ")",
                          "/* Clausula WHERE */",
                          "WHERE UPPER(\"Descrição\") LIKE '%CIAL%' OR \"Descrição\" IS NULL",
                          "/* Clausula ORDER BY */", "ORDER BY \"Código\" DESC"})
            << QVariantMap{} << QStringList{"3|NULL", "1|Comercial"};
    }

    // Turning the exception into QFAIL puts its message into the report, including the rewritten
    // SQL when preparing failed.
    void outerJoinRows() {
        QFETCH(QString, oracle);
        QFETCH(QVariantMap, binds);
        QFETCH(QStringList, expected);
        try {
            QCOMPARE(query(oracle, binds), expected);
        } catch (const db::DatabaseError& e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    void namesRunAgainstTheSchema_data() {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QVariantMap>("binds");
        QTest::addColumn<QStringList>("expected");

        // SO_NUMERO keeps only the digits, so 12.345.678/0001-90 equals the bound text.
        // EMPRESA.CGC also shows that the bare table name still qualifies columns once the schema
        // is gone.
        QTest::newRow("bare table name qualifies columns, schema routine")
            << "select razao_social from vorda_fis.empresa where vorda.so_numero(EMPRESA.CGC) = :cgc "
               "order by empresa.razao_social"
            << QVariantMap{{"cgc", "12345678000190"}} << QStringList{"Matriz"};
        QTest::newRow("package routine, user and clock")
            << "select VORDA.PKG_VORDA.Get_Empresa EMPRESA, user \"USER\", SYSDATE \"Data\" from dual"
            << QVariantMap{} << QStringList{"7|ANA|45000.5"};
        QTest::newRow("USER compared with a column")
            << "SELECT NOME FROM VORDA_RH.FUNCIONARIO WHERE USERNAME = USER" << QVariantMap{}
            << QStringList{"Ana Lima"};
        // Two sequences read in one statement both return 1, so they do not share a counter.
        QTest::newRow("sequence per name")
            << "SELECT VORDA_VEN.SQ_parametro_estacao_expedicao.NEXTVAL SEQUENCIAL, "
               "vorda_ven.sq_outra.nextval FROM DUAL"
            << QVariantMap{} << QStringList{"1|1"};
        QTest::newRow("TABLE(function)")
            << "SELECT T.CAMPO FROM TABLE(VORDA_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL) T"
            << QVariantMap{} << QStringList{"#PEDIDO#"};
        // Number 10 is the role and the only grant is the pair 1, 10. ANA therefore qualifies,
        // while BRUNO and the role's own row do not.
        QTest::newRow("dictionary names with # and $")
            << joinLines({" SELECT name \"UserName\" , user# \"User_Id\"", "FROM sys.user$",
                          "WHERE exists (select * from sys.sysauth$ privs, sys.user$ role",
                          "where privs.grantee# = user$.user#", "and privs.privilege# = role.user#",
                          "and role.name = 'VORDA_USER') "})
            << QVariantMap{} << QStringList{"ANA|1"};
        // With x = 2 the DECODE falls to its default and returns 2, so only company 2 matches.
        // Both occurrences must receive the value from one bind.
        QTest::newRow("a bind used twice shares one value")
            << "select codigo_empresa from vorda_fis.empresa where codigo_empresa = decode(:x, 0, "
               "codigo_empresa, :x)"
            << QVariantMap{{"x", 2.0}} << QStringList{"2"};
        // With x = 0 the DECODE returns the row's own code, so each company equals itself and all
        // four count. :X and :x fold to the same name.
        QTest::newRow("a bind used twice, zero takes all")
            << "select count(*) from vorda_fis.empresa where codigo_empresa = decode(:X, 0, codigo_empresa, "
               ":x)"
            << QVariantMap{{"x", 0}} << QStringList{"4"};
        // The value is bound as the text "3"; SQLite converts it for the comparison because the
        // column's declared type makes it numeric.
        QTest::newRow("positional-looking bind :1")
            << "SELECT RAZAO_SOCIAL FROM VORDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1"
            << QVariantMap{{"1", "3"}} << QStringList{QString::fromUtf8("Órfã")};
        QTest::newRow("mixed-case bind bound by its upper-case name")
            << "select nome from vorda_rh.funcionario where upper(username) = upper(:UserName)"
            << QVariantMap{{"USERNAME", "bruno"}} << QStringList{"Bruno Reis"};
        QTest::newRow("long blank runs and line breaks")
            << "  SELECT   NOME          FROM\n\n  VORDA_RH.FUNCIONARIO\t\t  WHERE USERNAME =    'ANA'   \n"
            << QVariantMap{} << QStringList{"Ana Lima"};
        QTest::newRow("accented quoted alias sorted on")
            << "SELECT * FROM (SELECT E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\" "
               "FROM VORDA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA < 3) ORDER BY \"Código\" DESC"
            << QVariantMap{} << QStringList{"2|Espelho", "1|Matriz"};
        // None of the four trade names equals the literal, so the count is 4 provided the literal
        // stays whole. Ending it at the doubled quote would leave a second FROM in the statement.
        QTest::newRow("literal with a keyword, a mark and a doubled quote")
            << "select count(*) from vorda_fis.empresa where nome_fantasia <> 'x.y(+) = z'' from vorda.t'"
            << QVariantMap{} << QStringList{"4"};
    }

    void namesRunAgainstTheSchema() {
        QFETCH(QString, oracle);
        QFETCH(QVariantMap, binds);
        QFETCH(QStringList, expected);
        try {
            QCOMPARE(query(oracle, binds), expected);
        } catch (const db::DatabaseError& e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // Callers find columns by name, so a column without alias must read in upper case and a quoted
    // alias must keep its spelling. The declared type is reported only for plain table columns,
    // which is what this query selects.
    void resultColumnsReadAsOracleReportsThem() {
        Statement stmt = prepare(QString::fromUtf8("select p.id_pallet, p.tipo \"Tipo Pallet\", "
                                                   "p.situacao \"Situação\" from vorda_pcp.pallet p"));
        QCOMPARE(QString::fromUtf8(sqlite3_column_name(stmt.get(), 0)), QStringLiteral("ID_PALLET"));
        QCOMPARE(QString::fromUtf8(sqlite3_column_name(stmt.get(), 1)), QStringLiteral("Tipo Pallet"));
        QCOMPARE(QString::fromUtf8(sqlite3_column_name(stmt.get(), 2)), QString::fromUtf8("Situação"));
        QCOMPARE(QString::fromUtf8(sqlite3_column_decltype(stmt.get(), 0)), QStringLiteral("NUMBER(10,0)"));
        QCOMPARE(QString::fromUtf8(sqlite3_column_decltype(stmt.get(), 1)), QStringLiteral("VARCHAR2(1)"));
    }

    void deleteWithAliasRemovesTheRow() {
        // The count before the delete makes the later result meaningful: of two rows exactly the
        // one with key 1 goes.
        QVERIFY(query("select count(*) from vorda_ven.parametros_nfe_contingencia") == QStringList{"2"});
        Statement stmt = prepare("Delete from vorda_ven.parametros_nfe_contingencia p "
                                 "where p.id_param_nfe_contingencia = :id_param_nfe_contingencia");
        bind(stmt.get(), {{"id_param_nfe_contingencia", 1.0}});
        // A DELETE returns no rows, so the first step already finishes it.
        QCOMPARE(sqlite3_step(stmt.get()), SQLITE_DONE);
        QCOMPARE(query("select motivo from vorda_ven.parametros_nfe_contingencia"),
                 QStringList{QString::fromUtf8("manutenção")});
    }

    // The second column is a fragment the message must contain, either the offending name or the
    // construct, so that the error tells the reader what to change.
    void refusesWhatItCannotRewrite_data() {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QString>("named");

        // A condition in an OR cannot be moved to ON by itself without changing the meaning of the
        // whole OR.
        QTest::newRow("OR next to a mark") << "select 1 from a x, b y where x.k = y.k(+) or x.z = 1"
                                           << "OR";
        // Without a qualifier the translator cannot tell which table of the FROM list the mark
        // belongs to.
        QTest::newRow("unqualified marked column") << "select 1 from a x, b y where x.k = k(+)"
                                                   << "coluna";
        QTest::newRow("marks on two tables") << "select 1 from a x, b y where x.k(+) = y.k(+)"
                                             << "duas tabelas";
        // Each table is to be joined after the other, so no order of LEFT JOINs satisfies both
        // marks.
        QTest::newRow("cycle") << "select 1 from a x, b y where x.k(+) = y.k and y.j(+) = x.j"
                               << "circular";
        // A mark on a comparison with a constant names the outer table but not the table it should
        // be joined to.
        QTest::newRow("no join condition") << "select 1 from a x, b y where y.k(+) = 1"
                                           << "Y";
        QTest::newRow("marked table not in FROM") << "select 1 from a x where x.k = z.k(+)"
                                                  << "Z";
        // The marks would have to be merged into a FROM clause that already has explicit joins, so
        // the mix is refused.
        QTest::newRow("mixed with ANSI joins")
            << "select 1 from a x join c on c.a = x.a, b y where x.k = y.k(+)"
            << "JOIN";
        QTest::newRow("mark outside a WHERE") << "update t set a = b.c(+)"
                                              << "WHERE";
        // Marks are accepted only on the top-level AND conditions of a WHERE, so even a harmless
        // pair of parentheses leads to a refusal.
        QTest::newRow("mark nested in parentheses") << "select 1 from a x, b y where (x.k = y.k(+))"
                                                    << "WHERE";
        QTest::newRow("TABLE over an expression") << "select * from table(f(1)) t"
                                                  << "TABLE";
    }

    void refusesWhatItCannotRewrite() {
        QFETCH(QString, oracle);
        QFETCH(QString, named);
        try {
            // Reaching the next line means the statement was accepted, so the test fails there;
            // otherwise the caught message is checked for the fragment.
            m_translator.translate(oracle);
            QFAIL("no error");
        } catch (const db::DatabaseError& e) {
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
        }
    }

    // Malformed operator chains (as a mistyped statement has them) are left to the database to refuse;
    // reading them must not fail inside the rewriter.
    void malformedOperatorChainsAreLeftAlone_data() {
        // In these inputs a clause word is followed by a dot, so a reader of operator chains meets
        // a keyword where an operand should start.
        QTest::addColumn<QString>("oracle");
        QTest::newRow("dotted name over a clause word") << "select 1 from dual where.x || 'a' = 'b'";
        QTest::newRow("dotted name over SELECT") << "select.x || 1 from dual";
        QTest::newRow("operator after FROM") << "select 1 from.t + 2";
    }
    void malformedOperatorChainsAreLeftAlone() {
        QFETCH(QString, oracle);
        // Two outcomes pass: some non-empty text, or a DatabaseError. Another exception type or a
        // crash would still fail the test.
        try {
            const QString out = m_translator.translate(oracle);
            QVERIFY(!out.isEmpty());
        } catch (const db::DatabaseError&) {
            // Refused with a message is as good as left alone.
        }
    }

    void setRoleNeverReachesAnError() {
        // The quoted part holds a mark, a lone apostrophe and FROM, each of which would start a
        // rewrite or an error in other statements. Exact equality shows that none of it is
        // interpreted, so the password cannot turn up in an error message.
        const QString secret = QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY \"x(+) = y' from");
        QCOMPARE(m_translator.translate(secret), secret);
    }

    // Runs on every prepare: a large statement must not take quadratic time.
    void largeStatementTranslatesQuickly() {
        QString sql =
            QStringLiteral("SELECT P.A FROM VORDA_VEN.PARAMETROS P, VORDA_VEN.T T WHERE P.A = T.A(+)");
        // Adds 20000 conditions, each with its own bind and comment. Repeated scanning from the
        // start for each condition would show clearly at this size.
        for (int i = 0; i < 20000; ++i)
            sql += QStringLiteral("\n   AND P.C%1 = :b%1 /*PRG#%1*/").arg(i);
        QElapsedTimer timer;
        timer.start();
        const QString out = m_translator.translate(sql);
        // The limit is wide so that a slow machine does not fail it; linear work stays far below
        // it.
        QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
        // Checks that the work was really done: the marked condition, first in the input, has
        // moved to ON, and the first filter now opens WHERE without a leading AND.
        QVERIFY(out.startsWith(
            QStringLiteral("SELECT P.A FROM PARAMETROS P LEFT JOIN T T ON P.A = T.A WHERE P.C0 = :B0")));
    }
};

QTEST_GUILESS_MAIN(TestTranslator)
#include "test_translator.moc"
