/*
 * Supplies the SQL texts around PARAMETROS_DT_ENTREGA_PED, a table of weekly delivery rules per
 * company. A row is general when its region, line and window are all null, and an exception when
 * one of them is set. Callers pass 0 for a scope that does not apply while the table stores null,
 * so the statements translate between the two. Exceptions start as copies of the general rows, so
 * the general week has to be stored before the first exception is made. The insert blocks commit
 * by themselves; the deletes contain no commit.
 */
#include "DataEntregaSql.h"

namespace editor::dataentrega {

namespace {

// The columns of one scope's select: the stored ones and the three shown only.
QStringList weekSelect(const QString& from, const QStringList& where) {
    // Every scope must deliver the same columns in the same order, because the selects are joined
    // by UNION ALL; building them all here guarantees that. The times are stored as numbers, and
    // the DESC_ columns carry the first five characters of their converted text. DIA_SEMANA runs
    // from 1 for Sunday to 7 for Saturday, and any other value gives a null day name.
    QStringList s{
        QStringLiteral("SELECT PR.ID_PARAMETROS_DT_ENTREGA_PED, PR.CODIGO_EMPRESA, PR.DIA_SEMANA,"),
        QStringLiteral("       PR.ATE_HORARIO, PR.ATE_NUMERO_DIAS, PR.APOS_HORARIO, PR.APOS_NUMERO_DIAS,"),
        QStringLiteral("       PR.SEQUENCIAL_REGIAO_VENDA, PR.SEQUENCIAL_LINHA, PR.ID_JANELA_ENTREGA,"),
        QStringLiteral(
            "       SUBSTR(VORDA.CONVERTE_NUMERO_EM_HORAS(PR.ATE_HORARIO), 1, 5) DESC_ATE_HORARIO,"),
        QStringLiteral(
            "       SUBSTR(VORDA.CONVERTE_NUMERO_EM_HORAS(PR.APOS_HORARIO), 1, 5) DESC_APOS_HORARIO,"),
        QStringLiteral("       DECODE(PR.DIA_SEMANA, 1, 'Domingo', 2, 'Segunda-Feira', 3, 'Terça-Feira',"),
        QStringLiteral("              4, 'Quarta-Feira', 5, 'Quinta-Feira', 6, 'Sexta-Feira',"),
        QStringLiteral("              7, 'Sábado') DESCRICAO_SEMANA"),
        QStringLiteral("  FROM ") + from,
        QStringLiteral(" WHERE PR.CODIGO_EMPRESA = :CODIGO_EMPRESA")};
    // The company filter has already opened the WHERE, so each extra condition is simply joined
    // with AND. The first table in from must carry the alias PR, which the fixed columns use.
    for (const QString& w : where)
        s << QStringLiteral("   AND ") + w;
    return s;
}

} // namespace

// Joins four selects, one per scope, and lets the bound keys decide which of them returns rows.
// The IS NULL tests keep the scopes apart: a row with two scope keys set would match none of them
// and never show.
QStringList tabelaHorariosSql() {
    QStringList s{QStringLiteral("SELECT DISTINCT T.* FROM (")};
    s << weekSelect(
        QStringLiteral("VORDA_VEN.PARAMETROS_DT_ENTREGA_PED PR"),
        {QStringLiteral("PR.SEQUENCIAL_REGIAO_VENDA IS NULL"), QStringLiteral("PR.SEQUENCIAL_LINHA IS NULL"),
         QStringLiteral("PR.ID_JANELA_ENTREGA IS NULL"), QStringLiteral(":SEQUENCIAL_LINHA = 0"),
         QStringLiteral(":SEQUENCIAL_REGIAO_VENDA = 0"), QStringLiteral(":ID_JANELA_ENTREGA = 0")});
    s << QStringLiteral("UNION ALL");
    // The join drops rules whose region no longer exists. With the key at 0 the comparison finds
    // nothing, as general rows hold null there and null equals no value.
    s << weekSelect(QStringLiteral("VORDA_VEN.PARAMETROS_DT_ENTREGA_PED PR, VORDA_FIN.REGIAO_VENDA RV"),
                    {QStringLiteral("RV.SEQUENCIAL_REGIAO_VENDA = PR.SEQUENCIAL_REGIAO_VENDA"),
                     QStringLiteral("PR.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA"),
                     QStringLiteral("PR.SEQUENCIAL_LINHA IS NULL"),
                     QStringLiteral("PR.ID_JANELA_ENTREGA IS NULL")});
    s << QStringLiteral("UNION ALL");
    s << weekSelect(QStringLiteral("VORDA_VEN.PARAMETROS_DT_ENTREGA_PED PR, VORDA_VEN.JANELA_ENTREGA J"),
                    {QStringLiteral("J.ID_JANELA_ENTREGA = PR.ID_JANELA_ENTREGA"),
                     QStringLiteral("PR.ID_JANELA_ENTREGA = :ID_JANELA_ENTREGA"),
                     QStringLiteral("PR.SEQUENCIAL_REGIAO_VENDA IS NULL"),
                     QStringLiteral("PR.SEQUENCIAL_LINHA IS NULL")});
    s << QStringLiteral("UNION ALL");
    s << weekSelect(QStringLiteral("VORDA_VEN.PARAMETROS_DT_ENTREGA_PED PR, VORDA_VEN.LINHA L"),
                    {QStringLiteral("L.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA"),
                     QStringLiteral("PR.SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA"),
                     QStringLiteral("PR.SEQUENCIAL_REGIAO_VENDA IS NULL"),
                     QStringLiteral("PR.ID_JANELA_ENTREGA IS NULL")});
    // The order is applied outside the union, so it covers whichever branch answered and lists the
    // week from Sunday on.
    s << QStringLiteral(") T") << QStringLiteral(" ORDER BY T.DIA_SEMANA");
    return s;
}

// Each row gives a tab's position, the key of its scope and its caption. SEQUENCIAL alone does not
// identify a scope, because a region, a line and a window may share the same number, and TIPO is
// not part of the result.
QStringList descricaoAbaSql() {
    // The scopes are read from the company's rows once, not probed per region, line or window.
    const auto hasRows = [](const QString& column, const QString& key) {
        // Keeps only the regions, lines or windows that have at least one rule in the company.
        // General rows put nulls into the subquery, which is harmless with IN, but a NOT IN built
        // the same way would return nothing.
        return QStringLiteral("         WHERE ") + key + QStringLiteral(" IN (SELECT P.") + column +
               QStringLiteral(
                   " FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)");
    };
    // The general tab has the fixed index 0 and the exceptions are numbered from 1 without gaps.
    // Two regions and one line, for example, get 1, 2 and 3, since TIPO sorts before the name.
    // SEQUENCIAL comes last in the numbering so that equal names still get a stable order. Adding
    // or deleting an exception shifts the indexes after it, so an index must not be kept across a
    // reload.
    return {QStringLiteral("SELECT 0 INDICE, 0 SEQUENCIAL, 'Geral' DESCRICAO FROM DUAL"),
            QStringLiteral("UNION ALL"),
            QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY X.TIPO, X.DESCRICAO, X.SEQUENCIAL) INDICE,"),
            QStringLiteral("       X.SEQUENCIAL, X.DESCRICAO"),
            QStringLiteral("  FROM (SELECT 1 TIPO, RV.SEQUENCIAL_REGIAO_VENDA SEQUENCIAL, RV.NOME DESCRICAO"),
            QStringLiteral("          FROM VORDA_FIN.REGIAO_VENDA RV"),
            hasRows(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QStringLiteral("RV.SEQUENCIAL_REGIAO_VENDA")),
            QStringLiteral("        UNION ALL"),
            QStringLiteral("        SELECT 2 TIPO, L.SEQUENCIAL_LINHA SEQUENCIAL, L.DESCRICAO DESCRICAO"),
            QStringLiteral("          FROM VORDA_VEN.LINHA L"),
            hasRows(QStringLiteral("SEQUENCIAL_LINHA"), QStringLiteral("L.SEQUENCIAL_LINHA")),
            QStringLiteral("        UNION ALL"),
            QStringLiteral("        SELECT 3 TIPO, J.ID_JANELA_ENTREGA SEQUENCIAL, J.DESCRICAO DESCRICAO"),
            QStringLiteral("          FROM VORDA_VEN.JANELA_ENTREGA J"),
            hasRows(QStringLiteral("ID_JANELA_ENTREGA"), QStringLiteral("J.ID_JANELA_ENTREGA")),
            QStringLiteral("       ) X"),
            QStringLiteral(" ORDER BY INDICE")};
}

// Times are fractions of a day: 17/24 is 17:00 and 11/24 is 11:00. Days 1 to 6 get one day up to
// 17:00 and two days after it; day 7 gets two days up to 11:00 and three after, because the later
// count is NUMERO_DIAS + 1. When the NOT EXISTS test fails the loop has no rows and nothing is
// inserted. The COMMIT runs even then, and it also commits whatever else the session has open.
QStringList inserirDataEntregaGeralSql() {
    // The cursor is read before the first insert, so the "no general rows yet" test holds for the
    // whole week.
    return {QStringLiteral("BEGIN"),
            QStringLiteral("  FOR D IN (SELECT W.DIA_SEMANA, W.HORARIO, W.NUMERO_DIAS"),
            QStringLiteral("              FROM (SELECT 1 DIA_SEMANA, 17/24 HORARIO, 1 NUMERO_DIAS FROM DUAL"),
            QStringLiteral("                    UNION ALL SELECT 2, 17/24, 1 FROM DUAL"),
            QStringLiteral("                    UNION ALL SELECT 3, 17/24, 1 FROM DUAL"),
            QStringLiteral("                    UNION ALL SELECT 4, 17/24, 1 FROM DUAL"),
            QStringLiteral("                    UNION ALL SELECT 5, 17/24, 1 FROM DUAL"),
            QStringLiteral("                    UNION ALL SELECT 6, 17/24, 1 FROM DUAL"),
            QStringLiteral("                    UNION ALL SELECT 7, 11/24, 2 FROM DUAL) W"),
            QStringLiteral("             WHERE NOT EXISTS (SELECT 1"),
            QStringLiteral("                                 FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED P"),
            QStringLiteral("                                WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            QStringLiteral("                                  AND P.SEQUENCIAL_REGIAO_VENDA IS NULL)"),
            QStringLiteral("             ORDER BY W.DIA_SEMANA) LOOP"),
            QStringLiteral("    INSERT INTO VORDA_VEN.PARAMETROS_DT_ENTREGA_PED"),
            QStringLiteral("      (ID_PARAMETROS_DT_ENTREGA_PED, CODIGO_EMPRESA, DIA_SEMANA, ATE_HORARIO,"),
            QStringLiteral("       ATE_NUMERO_DIAS, APOS_HORARIO, APOS_NUMERO_DIAS)"),
            QStringLiteral(
                "    VALUES (VORDA_VEN.SQ_PARAMETROS_DT_ENTREGA_PED.NEXTVAL, :CODIGO_EMPRESA, D.DIA_SEMANA,"),
            QStringLiteral("            D.HORARIO, D.NUMERO_DIAS, D.HORARIO, D.NUMERO_DIAS + 1);"),
            QStringLiteral("  END LOOP;"),
            QStringLiteral("  COMMIT;"),
            QStringLiteral("END;")};
}

QStringList inserirExcecaoSql() {
    return {
        QStringLiteral("BEGIN"),
        QStringLiteral("  FOR G IN (SELECT PR.DIA_SEMANA, PR.ATE_HORARIO, PR.ATE_NUMERO_DIAS,"),
        QStringLiteral("                   PR.APOS_HORARIO, PR.APOS_NUMERO_DIAS"),
        QStringLiteral("              FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED PR"),
        QStringLiteral("             WHERE PR.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("               AND PR.SEQUENCIAL_REGIAO_VENDA IS NULL"),
        QStringLiteral("               AND PR.SEQUENCIAL_LINHA IS NULL"),
        QStringLiteral("               AND PR.ID_JANELA_ENTREGA IS NULL"),
        QStringLiteral("             ORDER BY PR.DIA_SEMANA) LOOP"),
        QStringLiteral("    INSERT INTO VORDA_VEN.PARAMETROS_DT_ENTREGA_PED"),
        QStringLiteral("      (ID_PARAMETROS_DT_ENTREGA_PED, CODIGO_EMPRESA, DIA_SEMANA, ATE_HORARIO,"),
        QStringLiteral("       ATE_NUMERO_DIAS, APOS_HORARIO, APOS_NUMERO_DIAS, SEQUENCIAL_REGIAO_VENDA,"),
        QStringLiteral("       SEQUENCIAL_LINHA, ID_JANELA_ENTREGA)"),
        QStringLiteral(
            "    VALUES (VORDA_VEN.SQ_PARAMETROS_DT_ENTREGA_PED.NEXTVAL, :CODIGO_EMPRESA, G.DIA_SEMANA,"),
        QStringLiteral("            G.ATE_HORARIO, G.ATE_NUMERO_DIAS, G.APOS_HORARIO, G.APOS_NUMERO_DIAS,"),
        QStringLiteral("            decode(:SEQUENCIAL_REGIAO_VENDA, 0 , null ,:SEQUENCIAL_REGIAO_VENDA ),"),
        QStringLiteral("            decode(:SEQUENCIAL_LINHA, 0 , null ,:SEQUENCIAL_LINHA ),"),
        QStringLiteral("            decode(:ID_JANELA_ENTREGA, 0 , null ,:ID_JANELA_ENTREGA ));"),
        QStringLiteral("  END LOOP;"),
        QStringLiteral("  COMMIT;"),
        QStringLiteral("END;")};
}

// Removes the general rows together with the exceptions, so inserirExcecaoSql has nothing to copy
// until a general week is stored again.
QString excluirTudoSql() {
    return QStringLiteral(
        "DELETE FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

// Each kind uses a different placeholder, so the caller must bind the one that belongs to the tipo
// it passed. General rows are never hit, because their null key equals no bound value.
QString excluirExcecaoSql(const QString& tipo) {
    if (tipo == QLatin1String("R"))
        return QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = "
                              ":CODIGO_EMPRESA AND SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA");
    if (tipo == QLatin1String("J"))
        return QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = "
                              ":CODIGO_EMPRESA AND ID_JANELA_ENTREGA = :ID_JANELA_ENTREGA");
    return QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = "
                          ":CODIGO_EMPRESA AND SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA");
}

QString pesquisaExcecaoSql(const QString& tipo, qint64 company) {
    // The company goes into the text as a number, not as a bind, so the finished statement can be
    // handed to a search as it is. The qint64 parameter ensures that only digits and perhaps a
    // minus sign are inserted.
    const QString c = QString::number(company);
    // Regions belong to a company, so the outer query filters on it and the subquery follows
    // through RV.CODIGO_EMPRESA. Regions that already have rules are left out, which keeps an
    // exception from being created twice.
    if (tipo == QLatin1String("R"))
        return QStringLiteral(
                   "SELECT RV.SEQUENCIAL_REGIAO_VENDA \"Código\",        RV.NOME \"Descrição\"   FROM "
                   "VORDA_FIN.REGIAO_VENDA RV  WHERE RV.CODIGO_EMPRESA =  ") +
               c +
               QStringLiteral(
                   "   AND NOT EXISTS (SELECT 1 "
                   "                     FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED P "
                   "                    WHERE P.CODIGO_EMPRESA = RV.CODIGO_EMPRESA "
                   "                      AND P.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA) "
                   "  ORDER BY RV.NOME ASC ");
    // Windows are not filtered by company; only active ones are offered, and the company matters
    // just for finding out which already have rules.
    if (tipo == QLatin1String("J"))
        return QStringLiteral(
                   "SELECT J.ID_JANELA_ENTREGA \"Código\",        J.DESCRICAO \"Descrição\"   FROM "
                   "VORDA_VEN.JANELA_ENTREGA J  WHERE J.ATIVO = 1   AND NOT EXISTS (SELECT 1        "
                   "              FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED P                     "
                   "WHERE P.CODIGO_EMPRESA = ") +
               c +
               QStringLiteral("                      AND P.ID_JANELA_ENTREGA = J.ID_JANELA_ENTREGA) "
                              "  ORDER BY J.DESCRICAO ASC ");
    return QStringLiteral(
               "SELECT L.CODIGO_LINHA \"Código\",        L.DESCRICAO  \"Descrição\"   FROM VORDA_VEN.LINHA "
               "L  WHERE NOT EXISTS (SELECT 1                      FROM "
               "VORDA_VEN.PARAMETROS_DT_ENTREGA_PED P                     WHERE P.CODIGO_EMPRESA = ") +
           c +
           QStringLiteral("                      AND P.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA ) "
                          "  ORDER BY L.DESCRICAO  ASC ");
}

// Offers employees with a user name who are not yet exempt in this company. Someone exempt in
// another company still appears, as the company is part of the subquery.
QString pesquisaUsuarioSql(qint64 company) {
    // The bracket added after the number closes the NOT EXISTS, so any further condition on F has
    // to go before that subquery or after the bracket.
    return QStringLiteral(
               "SELECT F.USERNAME \"Usuário\" FROM VORDA_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL   "
               "AND NOT EXISTS(SELECT 1 FROM VORDA_VEN.USUARIO_EXCECAO_DT_ENTREGA PC WHERE PC.USUARIO = "
               "F.USERNAME AND PC.CODIGO_EMPRESA = ") +
           QString::number(company) + u')';
}

} // namespace editor::dataentrega
