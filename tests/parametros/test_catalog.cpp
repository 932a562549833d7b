// The column catalogue of the parameters record and the PARAMETROS table built from it.
#include "hostdb/EmbeddedDatabase.h"
#include "parametros/ParametrosCatalog.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

using namespace parametros;

namespace {

// A fresh embedded host database, read through its SQLite handle.
class SchemaDatabase {
public:
    // Each instance creates its own host.db inside its own temporary directory, so two tests
    // cannot see each other's tables. The path comes from m_dir, which must therefore be
    // constructed before this initialiser runs.
    SchemaDatabase() : m_db(hostdb::EmbeddedDatabase::create(m_dir.filePath(QStringLiteral("host.db")))) {}

    struct Column {
        QString name;
        QString type;
        bool primaryKey = false;
    };
    // Returns the columns in table order, which tableMatchesCatalogue relies on. A table that does
    // not exist gives no rows and so an empty vector, not an error; hostSchemaAgrees then fails on
    // the missing key. The name goes into the statement as text, so it must be a bare identifier
    // without a schema prefix.
    std::vector<Column> columns(const QString& table) const {
        std::vector<Column> result;
        sqlite3_stmt* stmt = nullptr;
        // The temporary UTF-8 buffer lives until the end of this full expression, which covers the
        // prepare call. The -1 makes SQLite read up to the terminating zero.
        sqlite3_prepare_v2(m_db->handle(), ("PRAGMA table_info(" + table + ")").toUtf8().constData(), -1,
                           &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            result.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))),
                              QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2))),
                              sqlite3_column_int(stmt, 5) != 0});
        // The statement belongs to this function and has to be released before m_db, which owns
        // the connection, goes away.
        sqlite3_finalize(stmt);
        return result;
    }

private:
    // Must stay declared before m_db. Members are built in this order and destroyed in reverse, so
    // the directory exists when the database file is created and is removed after the database
    // object has gone.
    QTemporaryDir m_dir;
    std::unique_ptr<hostdb::EmbeddedDatabase> m_db;
};

// Strips the schema prefix, because the tables of the embedded database are looked up by bare
// name. For VORDA_FIS.EMPRESA the last dot is at index 9, so the text from index 10, EMPRESA, is
// returned. Without a dot, lastIndexOf gives -1 and mid(0) returns the whole name.
QString bareTable(const QString& table) {
    return table.mid(table.lastIndexOf(QLatin1Char('.')) + 1);
}

} // namespace

// Checks the catalogue from three sides: fixed totals, sample columns compared field by field, and
// sweeps over all entries against each other and against the embedded schema. A slot ending in
// _data fills the table for the slot of the same name, which then runs once per row. The catalogue
// is a shared instance that the tests just read, so the slots do not depend on their order.
class TestCatalog : public QObject {
    Q_OBJECT

private slots:
    // Pins the size of the catalogue, so that a column added or lost by accident shows up here. A
    // deliberate change to the catalogue has to change these totals too.
    void counts() {
        const ParametrosCatalog& catalog = ParametrosCatalog::instance();
        QCOMPARE(catalog.stored().size(), std::size_t(534));
        QCOMPARE(catalog.derived().size(), std::size_t(193));
        // Counts the stored columns that carry a replacement for null. TIPO_VALIDACAO_DATA_ENTREGA
        // with 'R' and FIFO_DESCONTAR_QTD_RESERVADA with 0 are two of the 23.
        const auto nvl = std::count_if(catalog.stored().begin(), catalog.stored().end(),
                                       [](const StoredColumn& c) { return c.hasNullReplacement(); });
        QCOMPARE(nvl, 23);
        // The main table consists of stored plus derived columns, 534 + 193 = 727 names.
        // OBSERVACAO is kept out of this list and is reached through observacao() instead.
        const QStringList columns = catalog.mainTableColumns();
        QCOMPARE(columns.size(), 534 + 193);
        // A set drops repeated names, so equal sizes prove that no name occurs twice, neither
        // within one group nor between stored and derived columns.
        QCOMPARE(QSet<QString>(columns.begin(), columns.end()).size(), columns.size());
        QVERIFY(!columns.contains(QStringLiteral("OBSERVACAO")));
        QCOMPARE(catalog.observacao().oracleType, QStringLiteral("VARCHAR2(400)"));
        // Compares addresses, not contents: the lookup has to return the same object that
        // observacao() refers to. The lower-case argument also shows that the search ignores case
        // here.
        QCOMPARE(catalog.findStored(QStringLiteral("observacao")), &catalog.observacao());
        // The two lookups are separate. RAZAO_SOCIAL is a derived column and CODIGO_EMPRESA a
        // stored one, so asking the other lookup for them has to give a null pointer.
        QVERIFY(!catalog.findStored(QStringLiteral("RAZAO_SOCIAL")));
        QVERIFY(!catalog.findDerived(QStringLiteral("CODIGO_EMPRESA")));
    }

    // Lists are flattened to text to keep the rows readable: captions are joined with a bar,
    // choices are written as value=caption, and the key as schema.table.column. An empty string
    // means that the column has no such entry. The enum is passed as int, matching the cast in
    // storedColumns().
    void storedColumns_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("oracleType");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("captions");
        QTest::addColumn<QString>("choices");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("nullSql");

        QTest::newRow("flag") << "PEDIDO_TROCA_ROMANEIO" << int(StoredForm::Flag) << "NUMBER(1,0)"
                              << "Parâmetros Gerais"
                              << "Disponibilizar Pedidos de Troca no Romaneio"
                              << ""
                              << ""
                              << "";
        QTest::newRow("letter choice") << "COTA_ESTOQUE_SEGMENTAR" << int(StoredForm::Choice) << "VARCHAR2(1)"
                                       << "Estoque › Geral"
                                       << "Segmentar Cota"
                                       << "P=Produto|S=Setor Venda|R=Região de Venda"
                                       << ""
                                       << "";
        // The quotation marks and the blanks around the second B belong to the caption and have to
        // survive unchanged.
        QTest::newRow("number choice, quoted captions")
            << "MODELO_IMPRESSAO_PEDIDO" << int(StoredForm::Choice) << "VARCHAR2(1)"
            << "Pedido"
            << "Modelo Impressão (Desktop)"
            << "A=Modelo \"A\"|B=Modelo \" B \""
            << ""
            << "";
        // A two-state setting stored as the letters P and B rather than 1 and 0, which is why its
        // form is Choice and not Flag.
        QTest::newRow("tare letters") << "TARA_RECEPCAO" << int(StoredForm::Choice) << "VARCHAR2(1)"
                                      << "Recepção de Produtos › Geral"
                                      << "Utiliza Tara na Recepção"
                                      << "P=on|B=off"
                                      << ""
                                      << "";
        QTest::newRow("key") << "CATEGORIA_TRANSFERENCIA" << int(StoredForm::Key) << "NUMBER(10,0)"
                             << "Parâmetros Gerais › Transferência"
                             << "Categoria Saída"
                             << ""
                             << "VORDA_VEN.CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO"
                             << "";
        // A key takes the type of the column it refers to, so this one is NUMBER(5,0) while the
        // category key above is NUMBER(10,0). hostSchemaAgrees applies the same rule to every
        // stored key.
        QTest::newRow("company key") << "CODIGO_EMPRESA_LOCAL" << int(StoredForm::Key) << "NUMBER(5,0)"
                                     << "Frete › Entradas - CTRC › Títulos a Pagar"
                                     << "Código Empresa Local"
                                     << ""
                                     << "VORDA_FIS.EMPRESA.CODIGO_EMPRESA"
                                     << "";
        // An Hour column holds a plain number and needs a derived text column beside it, here
        // DESC_HR_EXECUCAO_CANCEL_PED. The Time form in the next row is a DATE, and
        // derivedColumnsReferStoredOnes asks for no such text there.
        QTest::newRow("hour") << "HR_EXECUCAO_JOB_CANCEL_PEDIDO" << int(StoredForm::Hour) << "NUMBER"
                              << "Pedido › Cancelamento Pedido"
                              << "Horário da Execução"
                              << ""
                              << ""
                              << "";
        QTest::newRow("time of day") << "HORA_INICIAL" << int(StoredForm::Time) << "DATE"
                                     << "Pedido › Horário Digitação"
                                     << "Hora Inicial"
                                     << ""
                                     << ""
                                     << "";
        // The replacement is an SQL literal, so a letter includes its single quotes, whereas the
        // flag in the next row has a bare 0. The R is also one of the column's own choices.
        QTest::newRow("nvl letter") << "TIPO_VALIDACAO_DATA_ENTREGA" << int(StoredForm::Choice)
                                    << "VARCHAR2(1)"
                                    << "Pedido › Data Entrega › Validar Data Entrega no Pedido"
                                    << "Forma de Exceção"
                                    << "R=Região de Venda|L=Linha de Produto|J=Janela Entrega"
                                    << ""
                                    << "'R'";
        QTest::newRow("nvl flag") << "FIFO_DESCONTAR_QTD_RESERVADA" << int(StoredForm::Flag) << "NUMBER(1,0)"
                                  << "Estoque › Geral"
                                  << "Descontar da Cota quantidades reservadas em Campanhas"
                                  << ""
                                  << ""
                                  << "0";
        // One column can be shown by two controls; both captions are then listed in order. The
        // last caption is split over two adjacent literals, which the compiler joins into one
        // string.
        QTest::newRow("two controls")
            << "VALIDAR_TIPO_FRETE_ROMANEIO" << int(StoredForm::Flag) << "NUMBER(1,0)"
            << "Pedido"
            << "Validar Tipo Frete ao Gerar Romaneio|Validar Modalidade Frete ao montar "
               "Romaneio"
            << ""
            << ""
            << "";
        // Empty tab and captions mark a column without a control, yet it keeps its key. The
        // derived column DESCRICAO_DBLINK10 is based on it.
        QTest::newRow("hidden, from a range")
            << "ALMOXARIFADO_PRODUTO_10" << int(StoredForm::Key) << "NUMBER(10,0)"
            << ""
            << ""
            << ""
            << "VORDA_MAT.ALMOXARIFADO.CODIGO_ALMOXARIFADO"
            << "";
        // The tab can be known while the caption list is empty, so one must not be inferred from
        // the other.
        QTest::newRow("danfe text") << "DADOS_ADICIONAIS_DANFE" << int(StoredForm::Text) << "CLOB"
                                    << "Faturamento › Dados Adicionais Danfe"
                                    << ""
                                    << ""
                                    << ""
                                    << "";
        // The company code identifies the row itself, so it has the form Number and no key table,
        // unlike CODIGO_EMPRESA_LOCAL, which refers to a company.
        QTest::newRow("row key") << "CODIGO_EMPRESA" << int(StoredForm::Number) << "NUMBER(5,0)"
                                 << "Top panel (above the tabs)"
                                 << "Empresa"
                                 << ""
                                 << ""
                                 << "";
    }

    void storedColumns() {
        QFETCH(QString, column);
        const StoredColumn* c = ParametrosCatalog::instance().findStored(column);
        // QVERIFY leaves the slot when it fails, so the pointer is not dereferenced for an unknown
        // column.
        QVERIFY(c);
        QTEST(int(c->form), "form");
        QTEST(c->oracleType, "oracleType");
        QTEST(c->tab, "tab");
        QTEST(c->captions.join(QLatin1Char('|')), "captions");
        // Rebuilds the value=caption text in catalogue order, so a changed order of choices fails
        // as well as a changed caption.
        QStringList choices;
        for (const ChoiceValue& v : c->choices)
            choices << v.value + QLatin1Char('=') + v.caption;
        QTEST(choices.join(QLatin1Char('|')), "choices");
        // Without the test for an empty table, a column that has no key would give a lone dot and
        // differ from the empty string in the data row.
        QTEST(c->keyTable.isEmpty() ? QString() : c->keyTable + QLatin1Char('.') + c->keyColumn, "key");
        QTEST(c->nullReplacementSql(), "nullSql");
    }

    // The source is written as table.column|key, and both separators stay even when a part is
    // empty. An expression with no source is therefore ".|", and the hour row starts with a dot
    // because its table is empty and its column part holds a function name. The meaning of extra
    // depends on the kind.
    void derivedColumns_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("recordColumn");
        QTest::addColumn<QString>("extra");

        QTest::newRow("lookup") << "DESC_CATEGORIA_TRANSF" << int(DerivedKind::Lookup)
                                << "VORDA_VEN.CATEGORIA_PEDIDO.DESCRICAO|SEQUENCIAL_CATEGORIA_PEDIDO"
                                << "CATEGORIA_TRANSFERENCIA"
                                << "";
        QTest::newRow("hour text") << "DESC_HR_EXECUCAO_CANCEL_PED" << int(DerivedKind::Hour)
                                   << ".VORDA.CONVERTE_NUMERO_EM_HORAS|"
                                   << "HR_EXECUCAO_JOB_CANCEL_PEDIDO"
                                   << "";
        QTest::newRow("job") << "DESC_PROXIMA_EXEC_MEC" << int(DerivedKind::Job) << "DBA_JOBS.NEXT_DATE|JOB"
                             << "NUMERO_JOB_MAIOR_EXPOSICAO"
                             << "";
        // For this kind, extra holds the fallback text that goes with the lookup; a plain Lookup,
        // as in the first row, leaves it empty.
        QTest::newRow("fallback text") << "EMPRESA_LOCAL_RECEBER" << int(DerivedKind::LookupOrText)
                                       << "VORDA_FIS.EMPRESA.RAZAO_SOCIAL|CODIGO_EMPRESA"
                                       << "CODIGO_EMPRESA_LOCAL_RECEBER"
                                       << "A Empresa Local será a mesma do título";
        QTest::newRow("dblink") << "DESCRICAO_DBLINK10" << int(DerivedKind::DbLink)
                                << "VORDA.UNIDADE.DBLINK|CODIGO_EMPRESA"
                                << "ALMOXARIFADO_PRODUTO_10"
                                << "DBLink não cadastrado!";
        QTest::newRow("account") << "DESCR_CONTA_CONTABIL_MC" << int(DerivedKind::Account)
                                 << "VORDA_FIS.CONTA_CONTABIL.DESCRICAO|CONTA"
                                 << "MULTICTE_CONTA_CONTABIL"
                                 << "";
        // An expression has no source table; extra carries the SQL itself, with P as the alias in
        // front of the record column. The DECODE gives 0 for a null ID and 1 otherwise.
        QTest::newRow("expression") << "UTILIZA_NOTIFICACAO_LIB_PRECO" << int(DerivedKind::Expression) << ".|"
                                    << "ID_AUTO_TEXTO_LIBERACAO_PRECO"
                                    << "DECODE(P.ID_AUTO_TEXTO_LIBERACAO_PRECO, NULL, 0, 1)";
        QTest::newRow("company") << "RAZAO_SOCIAL" << int(DerivedKind::Company)
                                 << "VORDA_FIS.EMPRESA.RAZAO_SOCIAL|CODIGO_EMPRESA"
                                 << "CODIGO_EMPRESA"
                                 << "";
    }

    void derivedColumns() {
        QFETCH(QString, column);
        QFETCH(int, kind);
        const DerivedColumn* c = ParametrosCatalog::instance().findDerived(column);
        QVERIFY(c);
        QCOMPARE(int(c->kind), kind);
        // The separators are added unconditionally here, unlike the key text in storedColumns(),
        // so the expected strings have to contain them even around empty parts.
        QTEST(c->sourceTable + QLatin1Char('.') + c->sourceColumn + QLatin1Char('|') + c->sourceKey,
              "source");
        QTEST(c->recordColumn, "recordColumn");
        QTEST(c->extra, "extra");
    }

    // Every derived column is joined on a stored column and never shadows one; each hour column has its text.
    void derivedColumnsReferStoredOnes() {
        const ParametrosCatalog& catalog = ParametrosCatalog::instance();
        // Gathers the stored columns that have an hour text. The set has to be complete before the
        // second loop asks for them, so the two loops cannot be merged.
        QSet<QString> hourTexts;
        for (const DerivedColumn& c : catalog.derived()) {
            QVERIFY2(catalog.findStored(c.recordColumn), qPrintable(c.name));
            // A derived name equal to a stored one would make a column name in the main table
            // ambiguous.
            QVERIFY2(!catalog.findStored(c.name), qPrintable(c.name));
            QVERIFY2(!c.oracleType.isEmpty(), qPrintable(c.name));
            if (c.kind == DerivedKind::Hour)
                hourTexts << c.recordColumn;
        }
        // Works in one direction: a stored hour column without a text fails, for example
        // HR_EXECUCAO_JOB_CANCEL_PEDIDO if its derived entry were removed.
        for (const StoredColumn& c : catalog.stored())
            if (c.form == StoredForm::Hour)
                QVERIFY2(hourTexts.contains(c.name), qPrintable(c.name));
    }

    // The table the module writes is exactly the catalogue: names, order and types.
    void tableMatchesCatalogue() {
        const SchemaDatabase db;
        const auto columns = db.columns(QStringLiteral("PARAMETROS"));
        const ParametrosCatalog& catalog = ParametrosCatalog::instance();
        // Holds pointers into the catalogue, not copies. They stay valid because the loop variable
        // is a reference and the catalogue instance outlives the test.
        std::vector<const StoredColumn*> expected;
        for (const StoredColumn& c : catalog.stored())
            expected.push_back(&c);
        // OBSERVACAO is not part of stored(), but it is a real column of the table and has to come
        // last, as its 535th column.
        expected.push_back(&catalog.observacao());
        // Has to come before the loop, which uses one index for both vectors; on a difference
        // QCOMPARE ends the test before an index can run past the shorter one.
        QCOMPARE(columns.size(), expected.size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            QCOMPARE(columns[i].name, expected[i]->name);
            QCOMPARE(columns[i].type, expected[i]->oracleType);
            // Compares both ways: CODIGO_EMPRESA must be in the primary key, and a second key
            // column would fail too.
            QCOMPARE(columns[i].primaryKey, expected[i]->name == QLatin1String("CODIGO_EMPRESA"));
        }
    }

    // The catalogue agrees with the host schema: lookup sources exist and types match.
    void hostSchemaAgrees() {
        const SchemaDatabase db;
        for (const DerivedColumn& c : ParametrosCatalog::instance().derived()) {
            // Restricts the check to the four kinds that read a column of a host table by key.
            // Others do not fit it: the hour and expression samples, for instance, have no source
            // table at all.
            if (c.kind != DerivedKind::Lookup && c.kind != DerivedKind::LookupOrText &&
                c.kind != DerivedKind::Company && c.kind != DerivedKind::Account)
                continue;
            // Stays empty when the source column is missing. The comparison below then fails,
            // because derivedColumnsReferStoredOnes requires a type for every derived column.
            QString type;
            bool hasKey = false;
            for (const auto& col : db.columns(bareTable(c.sourceTable))) {
                if (col.name == c.sourceColumn)
                    type = col.type;
                // Accumulates over the loop; a plain assignment would keep just the result for the
                // last column.
                hasKey = hasKey || col.name == c.sourceKey;
            }
            QVERIFY2(hasKey, qPrintable(c.name + ": no key " + c.sourceKey));
            QCOMPARE(type, c.oracleType);
        }
        // A stored key has the type of the column it refers to.
        for (const StoredColumn& c : ParametrosCatalog::instance().stored()) {
            if (c.keyTable.isEmpty())
                continue;
            // Left empty when the key column or its whole table is missing. The failure message
            // then ends without a type, which tells a missing column from one of a different type.
            QString type;
            for (const auto& col : db.columns(bareTable(c.keyTable)))
                if (col.name == c.keyColumn)
                    type = col.type;
            QVERIFY2(type == c.oracleType,
                     qPrintable(c.name + ": " + c.keyTable + "." + c.keyColumn + " " + type));
        }
    }
};

// Runs the tests with a QCoreApplication, as nothing here needs a display. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCatalog)
#include "test_catalog.moc"
