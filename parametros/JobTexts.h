#pragma once

#include <QString>
#include <QStringList>

// The statements and job bodies of the scheduled-job stages, as the host's job procedures expect them.
namespace parametros::jobs {

// Q_ValidaJob: the other companies that have a routine switched on, with their hour, for one letter
// (binds CODIGO_EMPRESA as a number and TIPO as text).
QStringList conflictQuery();

// Copies hour (and job number, when the routine has one) to every other company with the switch on
// (binds codigo_empresa, the hour column and the job-number column, by the columns' names).
QStringList propagationBlock(const QString& switchColumn, const QString& hourColumn,
                             const QString& jobColumn = {});

// The blocks around a job procedure call.
QStringList createBlock(const QString& callLine);
QStringList dropBlock(const QString& callLine);

// " begin      vorda.pkg_vorda.Set_Empresa(<company> ) ;  "
QString companyPrefix(qint64 company);
// The interval expression: next day at the hour, the hour written with "." as decimal point.
QString interval(double hour);
// The first part of every job-closing text.
QString bodyEnd();

// Default blocking runs the routine named in the record. Only a routine name is accepted: after
// trimming and upper-casing, one to three dot-separated identifiers and nothing else, so the text
// can never add statements to the job body.
bool isRoutineName(const QString& text);

} // namespace parametros::jobs
