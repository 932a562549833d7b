-- Engine views over the business tables; they run last.

-- The companies the session's user may see (PERMISSAO_EMPRESA reads the session).
CREATE VIEW EMPRESAS_PERMITIDAS AS
SELECT E.CODIGO_EMPRESA AS CODIGO_EMPRESA
  FROM EMPRESA E
 WHERE PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1;
