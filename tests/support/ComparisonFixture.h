#pragma once

#include "TestDatabase.h"
#include "db/Connection.h"

namespace pvtest {

// Companies 2 and 3 alike but for a flag, a choice, a key, a text, the observation and a password
// (both are branches of 1, so both stay listed). The number of rows the copy changed.
inline qint64 makeSixDifferences(db::Connection& c) {
    const qint64 copied = copyParametersRow(c, 2, 3);
    c.execute(
        QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET UTILIZA_PESO_MINIMO = 0, CONDICAO_DESCONTO = 'C', "
                       "SEQUENCIAL_TRANSPORTADORA = 1, LINK_BASE_CAMPANHA_VENDA = 'http://campanha/a', "
                       "OBSERVACAO = 'Etiquetas bloqueadas na filial', SENHA_WS_VISILOG = 'segredo-um' "
                       "WHERE CODIGO_EMPRESA = 2"));
    c.execute(
        QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET UTILIZA_PESO_MINIMO = 1, CONDICAO_DESCONTO = 'D', "
                       "SEQUENCIAL_TRANSPORTADORA = 2, LINK_BASE_CAMPANHA_VENDA = 'http://campanha/b', "
                       "OBSERVACAO = NULL, SENHA_WS_VISILOG = 'segredo-dois' WHERE CODIGO_EMPRESA = 3"));
    return copied;
}

} // namespace pvtest
