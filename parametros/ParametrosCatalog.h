#pragma once

#include <QString>
#include <QStringList>
#include <unordered_map>
#include <vector>

namespace parametros {

// How a stored column keeps its value.
enum class StoredForm { Flag, Choice, Key, Hour, Number, Text, Date, Time };

struct ChoiceValue {
    QString value;   // what is stored ("1", "R")
    QString caption; // what the radio group or list shows
};

// One column of VORDA_VEN.PARAMETROS written by the module.
struct StoredColumn {
    QString name;
    QString recordSet;    // "MainTable", or the observation record set for OBSERVACAO
    QString tab;          // "Parâmetros Gerais › Transferência"; empty when no control shows it
    QStringList controls; // control kinds ("check", "time text"); two for a column with two controls
    QStringList captions; // one per control (may be empty)
    QStringList groups;   // group box of each control (may be empty)
    QString boundTo;      // derived column the control is bound to, if any
    StoredForm form = StoredForm::Number;
    std::vector<ChoiceValue> choices;
    QString keyTable;    // "VORDA_VEN.TRANSPORTADORA" for a key
    QString keyColumn;   // "SEQUENCIAL_TRANSPORTADORA"
    QString nullReadsAs; // the NVL constant, empty when read as stored
    QString oracleType;  // "NUMBER(1,0)", "VARCHAR2(100)", "DATE", "CLOB"
    QString detail;      // unit or remark ("percent", "kg", "days")
    QString meaning;

    bool hasNullReplacement() const { return !nullReadsAs.isEmpty(); }
    // The NVL constant as SQL text: numbers bare, letters quoted.
    QString nullReplacementSql() const;
};

enum class DerivedKind {
    Company,      // RAZAO_SOCIAL of the row's company (inner join)
    Lookup,       // a column of the row whose key equals the record column
    LookupOrText, // a lookup that falls back to a fixed text
    DbLink,       // UNIDADE.DBLINK of a warehouse's company, or a fixed text
    Hour,         // hour text of an hour column
    Job,          // DBA_JOBS.LAST_DATE / NEXT_DATE by job number
    Expression,   // a fixed expression over the record
    Account       // accounting account by CONTA, restricted to the row's company or its head companies
};

// A column the record set reads beside the stored ones and never writes.
struct DerivedColumn {
    QString name;
    DerivedKind kind = DerivedKind::Lookup;
    QString sourceTable;  // schema-qualified ("VORDA_FIN.SITUACAO_CLIENTE"); empty for hour/expression
    QString sourceColumn; // column read from the source table
    QString sourceKey;    // key column of the source table
    QString recordColumn; // stored column it is joined on
    QString extra;        // fallback text, or the expression of an Expression column
    QString oracleType;
};

// The columns of the parameters record, loaded once from the catalogue resources.
class ParametrosCatalog {
public:
    static const ParametrosCatalog& instance();

    const std::vector<StoredColumn>& stored() const { return m_stored; } // MainTable's, in form order
    const std::vector<DerivedColumn>& derived() const { return m_derived; }
    const StoredColumn& observacao() const { return m_observacao; }

    const StoredColumn* findStored(const QString& name) const; // also finds OBSERVACAO
    const DerivedColumn* findDerived(const QString& name) const;

    // MainTable's select list: stored columns in catalogue order, then the derived ones.
    QStringList mainTableColumns() const;

private:
    ParametrosCatalog();
    void loadStored();
    void loadDerived();

    std::vector<StoredColumn> m_stored;
    std::vector<DerivedColumn> m_derived;
    StoredColumn m_observacao;
    std::unordered_map<QString, std::size_t> m_storedIndex;
    std::unordered_map<QString, std::size_t> m_derivedIndex;
};

} // namespace parametros
