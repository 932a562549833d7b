-- Seeds of the fuzz program beyond the module's queries and changes (tests/hostdb/data): its blocks,
-- the function library's calls, outer joins and a few hostile shapes. One per block; a line holding a
-- single slash ends each, as in SQL*Plus.
begin  
  for reg in (select codigo_empresa 
                from vorda_ven.parametros p 
              where p.codigo_empresa  <> :codigo_empresa 
               and p.CANCELAR_AUT_PEDIDOS = 1) loop
    update vorda_ven.parametros
       set HR_EXECUCAO_JOB_CANCEL_PEDIDO = :HR_EXECUCAO_JOB_CANCEL_PEDIDO
     where codigo_empresa = reg.codigo_empresa ;             
  end loop ;               
end; 
/
 begin      vorda.pkg_vorda.Set_Empresa(1 ) ;      VORDA_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES;     COMMIT;        end;             
/
  BEGIN                                          
 DBMS_JOB.SUBMIT(:JOB, 'begin vorda.pkg_vorda.Set_Empresa(1); null; end;', trunc(SYSDATE) + 1 +  .25, 'trunc(SYSDATE) + 1 +  .25');
  END;    
/
BEGIN                                         
 DBMS_JOB.REMOVE(:NUMERO_JOB);
END;     
/
begin
  for e in (select codigo_empresa, fantasia from vorda.empresa) loop
    for p in (select codigo_empresa from vorda_ven.parametros where codigo_empresa = e.codigo_empresa) loop
      update vorda_ven.parametros set observacao_corpo = e.fantasia where codigo_empresa = p.codigo_empresa;
    end loop;
  end loop;
  rollback;
end;
/
BEGIN VORDA.SET_NLS_PARAMETERS; NULL; END;
/
select decode(:x, null, 'nulo', 1, 'um', 'outro'), nvl(:y, 0), nvl2(:z, 'a', 'b') from dual
/
select to_char(sysdate, 'dd/mm/yyyy hh24:mi:ss'), to_char(trunc(sysdate, 'MM'), 'dd/mm/yy'), trunc(sysdate, 'YYYY') from dual
/
select to_char(1234.5, '09'), to_char(-0.5, '990.00'), to_char(7, 'FM00'), to_number(' 12 '), to_number('1e3') from dual
/
select substr('abcdef', 2, 3), substr('abcdef', -2), substr('abc', 0), replace('a-b-c', '-'), replace('aaa', 'a', 'bb') from dual
/
select upper('ação'), lower('ÇÃO'), trim('  x  '), concat('a', null), 'a' || null || 1 || 2.5 from dual
/
select substr(VORDA.CONVERTE_NUMERO_EM_HORAS(0.75),1,10), VORDA.CONVERTE_NUMERO_EM_HORAS(-0.5), VORDA.SO_NUMERO('12.345/0001-99') from dual
/
select VORDA.FORMATA_CPF(12345678909), VORDA.FORMATA_CNPJ('12345678000199'), VORDA.PERMISSAO_EMPRESA(2), VORDA.PKG_VORDA.Get_Empresa from dual
/
select wm_concat(codigo_empresa) from vorda.empresa
/
select e.codigo_empresa, p.codigo_empresa from vorda.empresa e, vorda_ven.parametros p where e.codigo_empresa = p.codigo_empresa(+) and e.codigo_empresa > 0 order by 1
/
select * from (select e.codigo_empresa from vorda.empresa e, vorda_ven.parametros p where p.codigo_empresa (+) = e.codigo_empresa) x where x.codigo_empresa in (select codigo_empresa from vorda.empresa)
/
select count(*) from vorda.empresa e, vorda_ven.parametros p, vorda.unidade u where e.codigo_empresa = p.codigo_empresa(+) and e.codigo_empresa = u.codigo_empresa(+) and u.dblink(+) is not null
/
select 1 + 2 || 'a', 7 / 2, 1e300 * 10, -1e300, 9223372036854775807 + 1 from dual
/
select case when 1 = 1 then 'a' else 'b' end || case 2 when 2 then 'c' end from dual
/
select SQ_TESTE.NEXTVAL, USER, SYSDATE - 1 from dual
/
update vorda_ven.parametros set observacao_corpo = substr(observacao_corpo, 1, 250) where codigo_empresa = :codigo_empresa
/
delete from vorda_ven.parametros_dt_entrega_ped x where x.codigo_empresa = :codigo_empresa and 1 = 0
/
insert into vorda_ven.parametro_log (codigo_empresa) values (1)
/
select to_char(1e300, 'dd/mm/yyyy'), substr('abc', 2, 1e300), VORDA.CONVERTE_NUMERO_EM_HORAS(1e300), trunc(1.5, 1e300) from dual
/
select randomblob(10), printf('%d', 1), zeroblob(3) from dual
/
update vorda.empresa set fantasia = 'x'; update nosuchtable set x = 1
/
select ((((((((((1)))))))))) from dual where (((((1 = 1)))))
