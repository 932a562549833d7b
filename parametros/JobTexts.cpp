/*
 * Builds the text of SQL statements and PL/SQL blocks for scheduled jobs; nothing here runs them.
 * The multi-line builders return one list entry per line, with binds such as :CODIGO_EMPRESA left
 * for the caller to fill, while column names, which cannot be binds, are written into the text.
 * The single-line builders give pieces of a job body for the caller to join.
 */
#include "JobTexts.h"

#include "db/Values.h"

#include <QRegularExpression>

namespace parametros::jobs {

namespace {

struct ConflictBranch {
    const char* letter;
    const char* hourColumn; // null: the reminder, which has one job for all companies
    const char* switchColumn;
};

} // namespace

QStringList conflictQuery() {
    static const ConflictBranch branches[] = {
        {"N", nullptr, "NOTIFICAR_TITULO_VENCENDO"},
        {"P", "HR_EXECUCAO_JOB_CANCEL_PEDIDO", "CANCELAR_AUT_PEDIDOS"},
        {"T", "HR_EXECUCAO_JOB_PONTUALIDADE", "ATIVA_POLITICA_PONTUALIDADE"},
        {"I", "HORA_BLOQUEIO_INATIVIDADE", "PROCESSA_BLOQUEIO_INATIVIDADE"},
        {"D", "HORA_BLOQUEIO_INADIMPLENCIA", "PROCESSA_BLOQUEIO_AUTOMATICO"},
        {"M", "HR_EXECUCAO_MAIOR_ACUMULO", "PROCESSA_MAIOR_ACUMULO"},
    };
    QStringList sql;
    for (const auto& b : branches) {
        const QString letter = QString::fromLatin1(b.letter);
        if (!sql.isEmpty())
            sql << QStringLiteral("UNION ALL");
        // UNION ALL needs matching columns from each branch, so the one without an hour column
        // supplies the constants 1 and ''.
        if (b.hourColumn) {
            const QString hour = QStringLiteral("P.") + QString::fromLatin1(b.hourColumn);
            sql << QStringLiteral("SELECT %1  HORARIO_JOB ,").arg(hour);
            sql << QStringLiteral("       substr(VORDA.CONVERTE_NUMERO_EM_HORAS(%1),1,10)  "
                                  "DESC_HR_EXECUCAO_CANCEL_PED")
                       .arg(hour);
        } else {
            sql << QStringLiteral("SELECT 1  HORARIO_JOB ,");
            sql << QStringLiteral("       ''  DESC_HR_EXECUCAO_CANCEL_PED");
        }
        sql << QStringLiteral("  FROM VORDA_VEN.PARAMETROS P");
        sql << QStringLiteral(" WHERE P.CODIGO_EMPRESA <> :CODIGO_EMPRESA");
        sql << QStringLiteral("  AND P.%1 = 1").arg(QString::fromLatin1(b.switchColumn));
        // This branch also needs the row's job to exist in DBA_JOBS with a text that so_numero
        // turns into the bound company's number, although the row itself belongs to another
        // company.
        if (letter == QLatin1String("D")) {
            sql << QStringLiteral("  AND EXISTS ( SELECT 1 FROM DBA_JOBS J");
            sql << QStringLiteral("                       WHERE J.JOB = P.NUMERO_JOB_INADIMPLENCIA");
            sql << QStringLiteral(
                "                           AND vorda.so_numero(J.WHAT) = TO_CHAR(:CODIGO_EMPRESA)");
            sql << QStringLiteral("              )");
        }
        // The letter is a constant compared with the bind, so one statement serves the six
        // routines: with TIPO = 'P' the other five branches return no row.
        sql << QStringLiteral("  AND :TIPO = '%1'").arg(letter);
    }
    return sql;
}

QStringList propagationBlock(const QString& switchColumn, const QString& hourColumn,
                             const QString& jobColumn) {
    // The cursor leaves out the bound company and those whose switch is not 1, so their rows keep
    // their hour. The block does not commit.
    QStringList sql{QStringLiteral("begin  "),
                    QStringLiteral("  for reg in (select codigo_empresa "),
                    QStringLiteral("                from vorda_ven.parametros p "),
                    QStringLiteral("              where p.codigo_empresa  <> :codigo_empresa "),
                    QStringLiteral("               and p.%1 = 1) loop").arg(switchColumn),
                    QStringLiteral("    "),
                    QStringLiteral("    update vorda_ven.parametros")};
    // One arg call replaces both %1 marks: a column HR_X gives "set HR_X = :HR_X", so the bind
    // carries the column's name.
    if (jobColumn.isEmpty()) {
        sql << QStringLiteral("       set %1 = :%1").arg(hourColumn);
    } else {
        sql << QStringLiteral("       set %1 = :%1 ,").arg(hourColumn);
        sql << QStringLiteral("           %1      = :%1").arg(jobColumn);
    }
    sql << QStringLiteral("     where codigo_empresa = reg.codigo_empresa ;             ")
        << QStringLiteral("  ") << QStringLiteral("  end loop ;               ") << QString() << QString()
        << QStringLiteral("end; ");
    return sql;
}

QStringList createBlock(const QString& callLine) {
    // The call line goes in unchanged, so it must bring its own semicolon.
    return {QStringLiteral("  BEGIN                                          "), callLine,
            QStringLiteral("  END;    ")};
}

QStringList dropBlock(const QString& callLine) {
    return {QStringLiteral("BEGIN                                         "), callLine,
            QStringLiteral("END;     ")};
}

QString companyPrefix(qint64 company) {
    // The begin opened here has no end of its own; the one in bodyEnd() can close it.
    return QStringLiteral(" begin      vorda.pkg_vorda.Set_Empresa(") + QString::number(company) +
           QStringLiteral(" ) ;  ");
}

QString interval(double hour) {
    // Oracle adds a number to a date as days, so 0.25 gives 06:00 tomorrow. A decimal comma would
    // break the expression.
    return QStringLiteral("trunc(SYSDATE) + 1 +  ") +
           db::numberToText(hour).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString bodyEnd() {
    return QStringLiteral("    COMMIT;       ") + QStringLiteral(" end;             ");
}

bool isRoutineName(const QString& text) {
    // ASCII letters in either case: upper-casing first would let a non-ASCII letter through
    // (German sharp s becomes "SS").
    static const QRegularExpression name(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Za-z][A-Za-z0-9_$#]*(\\.[A-Za-z][A-Za-z0-9_$#]*){0,2}")));
    // The pattern must cover the whole trimmed text: PKG.PROC passes, while an empty text, A.B.C.D
    // or "PROC;" does not. The caller's own text is not trimmed.
    return name.match(text.trimmed()).hasMatch();
}

} // namespace parametros::jobs
