#pragma once

#include <QString>

namespace hostdb {

class EmbeddedDatabase;

// Size of the demo: companies up to 10,000 and customers up to 100,000 load in seconds.
struct DemoScale {
    int companies = 12;
    int customers = 300;
    int products = 400;
};

// Passwords of the demo's database accounts and of the role VORDA_USER. Always supplied by the
// caller (command line, settings, test); an empty one is refused.
struct DemoCredentials {
    QString rolePassword, adminPassword, readOnlyPassword, restrictedPassword;
};

// The demo's database users: the administrator has every right on every company; the read-only
// user may not insert, update or delete; the restricted user sees only companies 2 and 3.
inline constexpr auto kDemoAdmin = "VORDA_ADM", kDemoReadOnly = "CONSULTA", kDemoRestricted = "FILIAL_SUL";

// Fills a freshly created host database (owner connection) with the demo registers of a group of
// meat-processing companies, deterministically: the same scale always gives the same rows.
// Rules that hold at every scale (company codes are 1..companies):
//  - groups of three: company c's head is c - (c - 1) % 3 (1 heads 2 and 3, 4 heads 5 and 6, …);
//    FILIAL(CODIGO_EMPRESA = head, CODIGO_EMPRESA_FILIAL = branch); branches mirror the head's
//    chart of accounts (EMPRESA_PLANO_CONTAS_ESPELHO); the head companies hold the charts of accounts;
//    a branch c with c % 3 == 0 also has accounts c*100+11 (CONTA 41101001, as its head) and c*100+15
//    (CONTA 41101003, its own);
//  - every company but multiples of 6 has a PARAMETROS row, which passes the whole validation before
//    saving unchanged (its invoice-cancellation settlement type and instruction are both 3). Over 90%
//    of its settings hold values a meat-processing and food-distribution group uses: heads and branches
//    differ (heads: detailed discount 'D', expedition by reader 'L', separation area, stock from imported
//    invoices, flexible current account from 02/01/2026, the return block on with its observation;
//    branches: discount per customer 'C', expedition by scale 'B', the head's centralised credit limit),
//    and some values alternate between companies. Company-owned keys are the company's own: default,
//    reception and invoice-import warehouse c*100+1, return warehouse c*100+2, stock price table c*10+1,
//    remittance table c*10+2, current account c*10+1, sales region c*10+1; accounts are the head's (ICMS-ST
//    account h*100+7, CONTA 21301002; Fundeinfra CONTA 21301003; Multi CTe CONTA 41101001 with cost object
//    6); local companies are the head. Left null: the job numbers, the Safe Trace settings (off: the save
//    clears them), the web-service passwords, the reception pallet, the product warehouses and their
//    labels (but company 1's, below), the Fundeinfra cost object and the ICMS-ST cost object (their
//    accounts have no cost centre). The routines run as database jobs (order cancellation, punctuality,
//    default and inactivity blocking, largest accumulation and exposure, due reminders) have their switches
//    unset (null, read as off: no job exists), with
//    their hours set; Safe Trace and the Fundeinfra payable are off; Multi CTe is on;
//  - registers the rows name: carriers 1..3 (default) and 12 (transfers, own fleet, transport-document
//    issuer, entity 12); suppliers 2005/2011/2017 (freight), 2101 'Secretaria de Estado da Fazenda'
//    (ICMS, entity 907) and 2102 'Fundo Estadual de Infraestrutura - Fundeinfra' (entity 908); auto
//    texts by notification process (1 due reminders, 4 campaigns, 5 logistics: 8, 9, 18; 7 'Comercial':
//    SMS 11..13, price release 15, Safe Trace 16, expedition file 17); label layouts 2, 3, 4, 5, 6, 7,
//    8, 10, 11 (11: new customer layout); expense types 4, 5, 7 and the credit types 8 (unloading) and
//    9 (toll); index 6 'Real'; customer situations 12 (blocked), 14 (inactive), 15 (pre-registered),
//    16 (unblocked);
//  - every company but multiples of 5 has a UNIDADE row with a DBLINK;
//  - company c owns warehouses c*100+1 and c*100+2 (active) and c*100+3 (inactive, not in
//    V_ALMOXARIFADO), weighing stations c*10+1..c*10+3, two price tables numbered c*10+1, c*10+2;
//  - an entity (ENTIDADE) is inactive exactly when its ID_ENTIDADE ends in 4; carriers have
//    entities 1..99, suppliers 101..499, agents 501..899, customers 1000 + customer code;
//    CODIGO_ENTIDADE = ID_ENTIDADE + 10000;
//  - CONFIG_VORDA: PLANO_CONTAS_UNIFICADO 1, UTILIZA_ICMS_ST_ANTECIPADO 1, CALCULO_FATURAMENTO 'METODO_M'.
void loadDemoData(EmbeddedDatabase& owner, const DemoScale& scale, const DemoCredentials& credentials);

// The small demo used by the tests: 6 companies, 40 customers, 30 products. Facts tests rely on:
//  - companies 1 and 4 are heads; 2 and 3 are branches of 1, 5 and 6 of 4;
//  - company 6 has no PARAMETROS row (a new record can be created for it); 1..5 have one;
//  - company 5 has no DBLINK in UNIDADE; 1..4 and 6 have 'DBL_UNIDADE_00c' (c = company);
//  - company 1's row: ALMOXARIFADO_PRODUTO_1 = 501 (its company 5 has no link: "DBLink não
//    cadastrado!"), ALMOXARIFADO_PRODUTO_2 = 201 (link DBL_UNIDADE_002); no other row sets them;
//  - kDemoRestricted may use companies 2 and 3 only (1, 4, 5, 6 are not permitted to it);
//  - warehouse 103 is inactive; carrier 4 (entity 4) is inactive, carriers 1..3 active; carriers 1
//    and 2 issue transport documents (GERAR_CONHECIMENTO_TRANSPORTE = 1);
//  - order categories: 1..5 active (3 'Transferência entre Filiais' and 4 'Remessa para
//    Armazenagem' have OPERACAO 'R'), 6 'Venda Balcão' and 7 'Remessa em Consignação' ('R') inactive;
//    entry categories: 1..7 active, 8 inactive, 7 uses per-user permission (granted to kDemoAdmin);
//  - accounts of head company h: CODIGO_CONTA_CONTABIL h*100+k; h*100+6 'ICMS a Recolher' (CONTA
//    21301001, one cost object: 1) and h*100+11 'Fretes sobre Vendas' (CONTA 41101001, cost
//    objects 5, 6, 7) are active, visible, leaves; h*100+13 (CONTA 41101099) is inactive; the
//    synthetic accounts h*100+1, +2, +4, +5, +9, +10 have children;
//  - commitments (EMPENHO): 1 → account 106, 2 → 111, 3 → 112, 4 and 5 → 103; 6 inactive; 7 not
//    financial (TIPO_EMPENHO_FINANCEIRO 0);
//  - suppliers 2001..2030: 2009, 2018 and 2027 have SITUACAO 'I'; 2030 has no entity (ID_ENTIDADE null);
//  - customers 1..40 (entity 1000 + code); multiples of 7 have ATIVO_SAFE_TRACE 1;
//  - child lists of company 1: the default delivery week (keys 1..7) and its exceptions for sales regions
//    11 and 12 (keys 8..21), approval levels 1..3, one row in
//    each permission and exception list; sequences continue after these keys;
//  - employees with a user name: kDemoAdmin, kDemoReadOnly, kDemoRestricted, JSILVA, MSOUZA, PCOSTA,
//    ALIMA (all database users too; the last four cannot log in); two employees have no user name.
void loadTestFixture(EmbeddedDatabase& owner, const DemoCredentials& credentials);

} // namespace hostdb
