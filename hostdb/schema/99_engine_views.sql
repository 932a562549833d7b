-- Engine views over the business tables; they run last.

-- The companies the session's user may see (PERMISSAO_EMPRESA reads the session).
CREATE VIEW EMPRESAS_PERMITIDAS AS
SELECT E.CODIGO_EMPRESA AS CODIGO_EMPRESA
  FROM EMPRESA E
 WHERE PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1;

-- The roles granted to each user, as Oracle's dictionary shows them.
CREATE VIEW DBA_ROLE_PRIVS AS
SELECT G.NAME AS GRANTEE, R.NAME AS GRANTED_ROLE
  FROM SYSAUTH$ A
  JOIN USER$ G ON G."USER#" = A."GRANTEE#"
  JOIN USER$ R ON R."USER#" = A."PRIVILEGE#" AND R."TYPE#" = 0;
