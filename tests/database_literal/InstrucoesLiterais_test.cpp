// Every statement the module sends with a fixed text, exactly as the module writes it (line by
// line, program tags and blanks included), run through the data layer on a fresh demo database
// with its parameters bound: it must run, and read or change the rows the routine relies on.
#include "tests/database_literal/BancoLiteral.h"
#include "tests/database_literal/CasoLiteral.h"

#include <gtest/gtest.h>
#include <vector>

using namespace kelto::teste;

namespace {

// The session hand-over rows the host writes before DBSync; the third one must stay.
const std::vector<Linhas> kSessao = {
    {"INSERT INTO kelto.kelto_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 2)"},
    {"INSERT INTO kelto.kelto_session (name, c_value, n_value) VALUES ('*BDE*SERVER NAME', 'kelto.db', 1)"},
    {"INSERT INTO kelto.kelto_session (name, c_value, n_value) VALUES ('X*BDE*OUTRA', 'fica', 3)"},
};

// Two log rows, so that emptying the log reports 2 rows affected and each report that reads the
// log sees both rows.
const std::vector<Linhas> kLogCom2Linhas = {
    {"INSERT INTO kelto_fin.log_remessa_pagfor (sequencial_titulo_pagar, codigo_fornecedor, observacao) VALUES (1001, 1, 'um')"},
    {"INSERT INTO kelto_fin.log_remessa_pagfor (sequencial_titulo_pagar, codigo_fornecedor, observacao) VALUES (1002, 2, 'dois')"},
};

// The cheque form's scratch table as its creation handler builds it.
const Linhas kCriaWorkCheque = {
    "CREATE table work_cheque",
    "( documento VARCHAR2(10) NOT NULL, nominal VARCHAR2(40), valor NUMBER(12,2) NOT NULL,",
    "  imprime NUMBER(1), recibo NUMBER(1), sequencial_movimento_bancario NUMBER NOT NULL, sequencial_conta_corrente NUMBER NOT NULL, DATA date )",
};
// Copies every movement of kind CHE whose documento is still '-' into the scratch table, marked to
// print (imprime 1) and carrying the movement's receipt flag; the fill case expects 19 such rows.
const Linhas kPreencheWorkCheque = {
    "INSERT INTO work_cheque (SEQUENCIAL_MOVIMENTO_BANCARIO,SEQUENCIAL_CONTA_CORRENTE,DOCUMENTO,NOMINAL,VALOR,IMPRIME,RECIBO,DATA)",
    "SELECT sequencial_movimento_bancario,sequencial_conta_corrente,documento,nominal,valor,1,imprime_recibo,data",
    "FROM kelto_fin.movimento_bancario",
    "WHERE (codigo_especie_movimento = 'CHE' and documento = '-' )",
    "order by documento, nominal, sequencial_movimento_bancario",
};

// The liquidated-title check of step (b), one program tag per generator family.
#define TITULO_LIQUIDADO(tag)                                                                                                    \
    {                                                                                                                            \
        "SELECT " tag " sequencial_titulo_pagar, codigo_fornecedor from kelto_fin.Titulo_Pagar ",                                \
            "  where sequencial_titulo_pagar = :sequencial", "    and data_baixa is not null"                                    \
    }

// Has no WHERE, so every payment parameter row is counted: 12 rows affected. NVL turns a missing
// counter into 1, so account 1 goes from 3 to 4 and account 2 from none to 1.
#define CONTADOR_ARQUIVO(tag)                                                                                                    \
    {                                                                                                                            \
        "UPDATE " tag " KELTO_FIN.PARAMETRO_PAGAMENTO_ELETRONICO ",                                                              \
            "   SET SEQUENCIAL_PAGA_ELETRONICO = NVL(SEQUENCIAL_PAGA_ELETRONICO,0) + 1 "                                         \
    }

// Only the first line differs between readers; the shared filter keeps items still open. The "is
// null" part is needed because retorno <> 'O' is unknown for NULL, and without it items never
// answered would be left out.
#define LOOKUP_ITEM(primeira)                                                                                                    \
    {                                                                                                                            \
        primeira, " where sequencial_item_pagamento = :sequencial ", "   and (retorno <> 'O' or retorno is null) "               \
    }

// Demo facts the expectations rest on: company 1 FRIGORIFICO SERRA AZUL; payable titles 1 to 5
// are settled, the electronic ones (1001 on) are not; item 100001 (payment 101) pays title 1001
// with modality 5001; item 100015 is already confirmed ('O'); transfer item 200001; twelve
// accounts have payment parameters, account 1 with counter 3, account 2 with none; unnumbered
// cheques are movements 3 to 7, 9 and 11 to 23; receivable titles 1 to 5 are 'G', 6 is 'I', 7 settled.
const Caso kCasos[] = {
    // --- Library frame and data module ---
    {.rotina = "LeParametrosSessao: select",
     .sql = {"select * from kelto.kelto_session where name like '*BDE*%' order by n_value"},
     .colunas = {"name", "c_value"},
     .lidas = {"*BDE*SERVER NAME|kelto.db", "*BDE*LANGUAGE|2"},
     .preparo = kSessao},
    {.rotina = "LeParametrosSessao: delete",
     .sql = {"delete kelto.kelto_session where name like '*BDE*%'"},
     .afetadas = 2,
     .preparo = kSessao,
     .depois = {"select name from kelto.kelto_session"},
     .depoisLidas = {"X*BDE*OUTRA"}},
    {.rotina = "Database1AfterConnect: role",
     .sql = {"SET ROLE KELTO_USER IDENTIFIED BY :senha"},
     .params = {{"senha", Tipo::Texto, kSenhaRole}}},
    {.rotina = "Database1AfterConnect: role with a wrong password",
     .sql = {"SET ROLE KELTO_USER IDENTIFIED BY :senha"},
     .params = {{"senha", Tipo::Texto, "outra"}},
     .falha = true},
    {.rotina = "Database1AfterConnect: NLS", .sql = {"BEGIN KELTO.SET_NLS_PARAMETERS; END;"}},
    {.rotina = "Database1AfterConnect: company",
     .sql = {"BEGIN KELTO.PKG_KELTO.SET_EMPRESA(:empresa); END;"},
     .params = {{"empresa", Tipo::Float, "2"}},
     .depois = {"select KELTO.PKG_KELTO.Get_Empresa EMPRESA from dual"},
     .depoisLidas = {"2"}},

    // --- Error display ---
    {.rotina = "Translate: friendly message",
     .sql = {"select kelto.pkg_erro.mensagem_erro(:1) mensagem from dual"},
     .params = {{"1", Tipo::Texto, "NOT NULL constraint failed: KELTO_FIN__LOG_REMESSA_PAGFOR.OBSERVACAO"}},
     .colunas = {"mensagem"},
     .lidas = {"Campo obrigatório não preenchido: KELTO_FIN.LOG_REMESSA_PAGFOR.OBSERVACAO."}},
    {.rotina = "Translate: grava_inconsistencia",
     .sql = {"BEGIN"
             "  KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
             "END;"},
     .depois = {"select chave, especie from KELTO_FIS.INCONSISTENCIA_CONTABILIZACAO"},
     .depoisLidas = {"9|CHE", "9|CHE"}},
    {.rotina = "Translate: zera_inconsistencia",
     .sql = {"BEGIN"
             "  KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
             "  DELETE KELTO_FIS.INCONSISTENCIA_CONTABILIZACAO;"
             "END;"},
     .preparo = {{"BEGIN  KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"},
                 {"INSERT INTO KELTO_FIS.INCONSISTENCIA_CONTABILIZACAO (codigo_empresa, chave, especie) VALUES (2, '1', 'X')"}},
     .depois = {"select count(*) from KELTO_FIS.INCONSISTENCIA_CONTABILIZACAO"},
     .depoisLidas = {"0"}},

    // --- Shared database routines ---
    {.rotina = "EmpresaAtual",
     .sql = {"select KELTO.PKG_KELTO.Get_Empresa EMPRESA from dual"},
     .colunas = {"EMPRESA"},
     .lidas = {"1"}},
    {.rotina = "BuscaNomeEmpresa",
     .sql = {"select RAZAO_SOCIAL NOME from KELTO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"},
     .params = {{"empresa", Tipo::Float, "2"}},
     .colunas = {"NOME"},
     .lidas = {"DISTRIBUIDORA SABOR DO CAMPO LTDA"}},
    {.rotina = "BuscaNomeEmpresa: unknown company",
     .sql = {"select RAZAO_SOCIAL NOME from KELTO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"},
     .params = {{"empresa", Tipo::Float, "99"}},
     .lidas = {}},
    {.rotina = "LogotipoEmpresa",
     .sql = {"SELECT LOGOTIPO FROM KELTO_FIS.EMPRESA", " WHERE CODIGO_EMPRESA = KELTO.PKG_KELTO.GET_EMPRESA"},
     .colunas = {"LOGOTIPO"},
     .contagem = 1},
    {.rotina = "LeConfiguracao: validar_cnpj_cpf",
     .sql = {"SELECT validar_cnpj_cpf FROM KELTO.CONFIG_KELTO"},
     .colunas = {"validar_cnpj_cpf"},
     .lidas = {"1"}},
    {.rotina = "LeConfiguracao: CODIGO_COOPERATIVA",
     .sql = {"SELECT CODIGO_COOPERATIVA FROM KELTO.CONFIG_KELTO"},
     .lidas = {"15"}},
    {.rotina = "LeConfiguracao: obrigatorio_banco_pagar",
     .sql = {"SELECT obrigatorio_banco_pagar FROM KELTO.CONFIG_KELTO"},
     .colunas = {"obrigatorio_banco_pagar"},
     .lidas = {"0"}},
    {.rotina = "DataHoraServidor", .sql = {"SELECT SYSDATE \"Data\" FROM DUAL"}, .colunas = {"Data"}, .contagem = 1},

    // --- Search dialogs: the wrappers around a caller's select ---
    {.rotina = "TF_PesquisaGlobal2: wrapped select",
     .sql = {"SELECT * FROM (SELECT CODIGO_BANCO, NOME FROM KELTO_FIN.BANCO WHERE NOME like :wordsearch ) X"},
     .params = {{"wordsearch", Tipo::Texto, "%ITAU%"}},
     .lidas = {"341|ITAU UNIBANCO S.A."}},
    {.rotina = "MontaSQLPesquisa",
     .sql = {"SELECT T.*  FROM (", "SELECT 0 SEL, CODIGO_BANCO, NOME FROM KELTO_FIN.BANCO WHERE CODIGO_BANCO < 40", ") T ",
             "/* Clausula WHERE */", "/* Clausula ORDER BY */"},
     .lidas = {"0|1|BANCO DO BRASIL S.A.", "0|33|BANCO SANTANDER (BRASIL) S.A."}},

    // --- Payment list and password form ---
    {.rotina = "Ver_Direitos",
     .sql = {"SELECT /*PRG# 3613*/ envia_banco FROM KELTO_FIN.Usuario_Pagamento_Eletronico P, All_Users U "
             " WHERE U.User_Id = Uid"
             "   AND UPPER(U.UserName) = UPPER(P.Nome) "},
     .lidas = {"1"}},
    {.rotina = "Q_Banco",
     .sql = {"SELECT TRIM(REMESSA_PAGAMENTO_ELETRONICO) REMESSA_PAGAMENTO_ELETRONICO", "  FROM kelto_fin.banco",
             " WHERE codigo_banco = :codigo_banco"},
     .params = {{"codigo_banco", Tipo::Float, "341"}},
     .lidas = {"ex_gera_pagamento_eletronico_itau"}},
    {.rotina = "Q_Banco: bank without a generator",
     .sql = {"SELECT TRIM(REMESSA_PAGAMENTO_ELETRONICO) REMESSA_PAGAMENTO_ELETRONICO", "  FROM kelto_fin.banco",
             " WHERE codigo_banco = :codigo_banco"},
     .params = {{"codigo_banco", Tipo::Float, "104"}},
     .lidas = {"~"}},
    {.rotina = "TF_Enviar_Pagamento_Banco_Senha.FormShow / Real / Unibanco: empty the log",
     .sql = {"DELETE KELTO_FIN.LOG_REMESSA_PAGFOR"},
     .afetadas = 2,
     .preparo = kLogCom2Linhas,
     .depois = {"select count(*) from kelto_fin.log_remessa_pagfor"},
     .depoisLidas = {"0"}},
    {.rotina = "Cancelar_Envio",
     .sql = {"UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO ", "   SET SITUACAO = 'A' ",
             " WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento"},
     .params = {{"sequencial_pagamento", Tipo::Float, "104"}},
     .afetadas = 1,
     .depois = {"select situacao, substr(nome_arquivo, 7) from kelto_fin.pagamento_eletronico where sequencial_pagamento = 104"},
     .depoisLidas = {"A|07"}},
    {.rotina = "Gravar_Log_Remessa: committed at once",
     .sql = {"Begin ", "INSERT INTO KELTO_FIN.LOG_REMESSA_PAGFOR(SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) ",
             " VALUES (:SEQUENCIAL, :CODIGO, :MENSAGEM); ", " COMMIT; ", "End; "},
     .params = {{"sequencial", Tipo::Float, "1001"},
                {"codigo", Tipo::Float, "1"},
                {"mensagem", Tipo::Texto, "Título já está liquidado!"}},
     .emTransacao = true,
     .depois = {"select sequencial_titulo_pagar, codigo_fornecedor, observacao from kelto_fin.log_remessa_pagfor"},
     .depoisLidas = {"1001|1|Título já está liquidado!"}},

    // --- Generation procedure: validation, log report and the three updates ---
    {.rotina = "GeraPagamentoEletronicoCitiBank: settled title",
     .sql = TITULO_LIQUIDADO("/*PRG #7977*/"),
     .params = {{"sequencial", Tipo::Float, "4"}},
     .lidas = {"4|2"}},
    {.rotina = "GeraPagamentoEletronicoCitiBank: open title",
     .sql = TITULO_LIQUIDADO("/*PRG #7977*/"),
     .params = {{"sequencial", Tipo::Float, "1001"}},
     .lidas = {}},
    {.rotina = "GeraPagamentoEletronicoUnibanco: settled title",
     .sql = TITULO_LIQUIDADO("/*PRG #7968*/"),
     .params = {{"sequencial", Tipo::Float, "1"}},
     .lidas = {"1|1"}},
    {.rotina = "GeraPagamentoEletronicoCNAB240: settled title",
     .sql = TITULO_LIQUIDADO("/*PRG #7863*/"),
     .params = {{"sequencial", Tipo::Float, "3"}},
     .lidas = {"3|3"}},
    {.rotina = "GeraPagamentoEletronicoHSBC: settled title",
     .sql = TITULO_LIQUIDADO("/*PRG #7325*/"),
     .params = {{"sequencial", Tipo::Float, "1010"}},
     .lidas = {}},
    {.rotina = "GeraPagamentoEletronicoCitiBank: log report",
     .sql = {"Select /*PRG #7977*/ * from kelto_fin.log_remessa_pagfor"},
     .colunas = {"SEQUENCIAL_TITULO_PAGAR", "CODIGO_FORNECEDOR", "OBSERVACAO"},
     .lidas = {"1001|1|um", "1002|2|dois"},
     .preparo = kLogCom2Linhas},
    {.rotina = "GeraPagamentoEletronicoUnibanco: log report",
     .sql = {"Select /*PRG #7968*/ * from kelto_fin.log_remessa_pagfor"},
     .lidas = {}},
    {.rotina = "GeraPagamentoEletronicoHSBC: log report",
     .sql = {"Select /*PRG #7325*/ * from kelto_fin.log_remessa_pagfor"},
     .contagem = 2,
     .preparo = kLogCom2Linhas},
    {.rotina = "GeraPagamentoEletronicoCitiBank: file counter of every account",
     .sql = CONTADOR_ARQUIVO("/*PRG #7977*/"),
     .afetadas = 12,
     .depois = {"select sequencial_conta_corrente, sequencial_paga_eletronico from kelto_fin.parametro_pagamento_eletronico "
                "where sequencial_conta_corrente in (1, 2) order by 1"},
     .depoisLidas = {"1|4", "2|1"}},
    {.rotina = "GeraPagamentoEletronicoCNAB240: file counter of every account",
     .sql = CONTADOR_ARQUIVO("/*PRG #7863*/"),
     .afetadas = 12},
    {.rotina = "GeraPagamentoEletronicoItau: file counter of every account",
     .sql = CONTADOR_ARQUIVO("/*PRG #7990*/"),
     .afetadas = 12},
    {.rotina = "GeraPagamentoEletronicoBradesco: file counter of the paying account",
     .sql = {"UPDATE /*PRG #7326*/ KELTO_FIN.PARAMETRO_PAGAMENTO_ELETRONICO ",
             "   SET SEQUENCIAL_PAGA_ELETRONICO = NVL(SEQUENCIAL_PAGA_ELETRONICO,0) + 1 ",
             " WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL"},
     .params = {{"SEQUENCIAL", Tipo::Float, "4"}},
     .afetadas = 1,
     .depois =
         {"select sequencial_conta_corrente, nvl(sequencial_paga_eletronico, -1) from kelto_fin.parametro_pagamento_eletronico "
          "where sequencial_conta_corrente in (3, 4) order by 1"},
     .depoisLidas = {"3|3", "4|1"}},
    {.rotina = "GeraPagamentoEletronicoCitiBank: file name",
     .sql = {"UPDATE /*PRG #7977*/ KELTO_FIN.PAGAMENTO_ELETRONICO ", "   SET NOME_ARQUIVO = :nome_arquivo_puro ",
             "WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento "},
     .params = {{"nome_arquivo_puro", Tipo::Texto, "PG160108"}, {"sequencial_pagamento", Tipo::Float, "1001"}},
     .afetadas = 1,
     .depois = {"select nome_arquivo, situacao from kelto_fin.pagamento_eletronico where sequencial_pagamento = 1001"},
     .depoisLidas = {"PG160108|A"}},
    {.rotina = "GeraPagamentoEletronicoCitiBank: sent",
     .sql = {"UPDATE /*PRG #7977*/ KELTO_FIN.PAGAMENTO_ELETRONICO ", "   SET SITUACAO = 'E' ",
             " WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento"},
     .params = {{"sequencial_pagamento", Tipo::Float, "1001"}},
     .afetadas = 1,
     .depois = {"select situacao from kelto_fin.v_pagamento_eletronico where sequencial_pagamento = 1001"},
     .depoisLidas = {"E"}},

    // --- Unibanco: the control field computed by the database ---
    {.rotina = "GeraPagamentoEletronicoUnibanco: control field",
     .sql = {"SELECT to_char((To_number(:dadosFavorecido) + To_number(:valor)) * To_number(:tipoOperacao), "
             "'FM999999999999000000000000000000'"
             ") retorno FROM dual"},
     .params = {{"dadosFavorecido", Tipo::Texto, "040901230000123456"},
                {"valor", Tipo::Texto, "0000000275000"},
                {"tipoOperacao", Tipo::Texto, "1"}},
     .lidas = {"040901230000398456"}},
    {.rotina = "GeraPagamentoEletronicoUnibanco: control field of 19 digits",
     .sql = {"SELECT to_char((To_number(:dadosFavorecido) + To_number(:valor)) * To_number(:tipoOperacao), "
             "'FM999999999999000000000000000000'"
             ") retorno FROM dual"},
     .params = {{"dadosFavorecido", Tipo::Texto, "999999999999999999"},
                {"valor", Tipo::Texto, "9999999999999"},
                {"tipoOperacao", Tipo::Texto, "9"}},
     .lidas = {"9000089999999999982"}},
    {.rotina = "GeraPagamentoEletronicoUnibanco: control field of an empty operand",
     .sql = {"SELECT to_char((To_number(:dadosFavorecido) + To_number(:valor)) * To_number(:tipoOperacao), "
             "'FM999999999999000000000000000000'"
             ") retorno FROM dual"},
     .params = {{"dadosFavorecido", Tipo::Texto, ""},
                {"valor", Tipo::Texto, "0000000275000"},
                {"tipoOperacao", Tipo::Texto, "0"}},
     .lidas = {"~"}},

    // --- Return readers: the look-ups of a payment item ---
    {.rotina = "ProcessarRetornoCNAB240 / Brasil / BradescoCNAB240: item",
     .sql = LOOKUP_ITEM(
         "Select /*PRG #8027*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
     .params = {{"sequencial", Tipo::Float, "100001"}},
     .colunas = {"rownum", "sequencial_titulo_pagar", "id_titulo_pagar_modalidade"},
     .lidas = {"1|1001|5001"}},
    {.rotina = "ProcessarRetornoCNAB240: confirmed item",
     .sql = LOOKUP_ITEM(
         "Select /*PRG #8027*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
     .params = {{"sequencial", Tipo::Float, "100015"}},
     .lidas = {}},
    {.rotina = "ProcessarRetornoItau: item",
     .sql = LOOKUP_ITEM(
         "Select /*PRG# 7327*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
     .params = {{"sequencial", Tipo::Float, "100016"}},
     .lidas = {"1|1016|5016"}},
    {.rotina = "ProcessarRetornoHSBC: item",
     .sql = LOOKUP_ITEM(
         "Select /*PRG# 7328*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
     .params = {{"sequencial", Tipo::Float, "100002"}},
     .lidas = {"1|1002|5002"}},
    {.rotina = "ProcessarRetornoReal: item",
     .sql = LOOKUP_ITEM(
         "Select /*PRG #7967*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
     .params = {{"sequencial", Tipo::Float, "100015"}},
     .lidas = {}},
    {.rotina = "ProcessarRetornoUnibanco: item",
     .sql = LOOKUP_ITEM(
         "Select /*PRG #7973*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
     .params = {{"sequencial", Tipo::Float, "100003"}},
     .lidas = {"1|1003|5003"}},
    {.rotina = "ProcessarRetornoSantander: item",
     .sql = {"select rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade ",
             " from kelto_fin.item_pagamento_eletronico                          ",
             "where sequencial_item_pagamento = :sequencial                      ",
             "   and (retorno <> 'O' or retorno is null)                       "},
     .params = {{"sequencial", Tipo::Float, "100004"}},
     .lidas = {"1|1004|5004"}},
    {.rotina = "ProcessarRetornoHSBC: transfer item",
     .sql = {"Select /*PRG# 7328*/ rownum, id_item_pagamento_transf  from kelto_fin.item_pagamento_transferencia ",
             " where id_item_pagamento_transf = :sequencial ", "   and (retorno <> 'O' or retorno is null) "},
     .params = {{"sequencial", Tipo::Float, "200001"}},
     .lidas = {"1|200001"}},
    {.rotina = "ProcessarRetornoBradesco / Safra: transfer item",
     .sql = {"Select /*PRG# 7327*/ rownum from kelto_fin.item_pagamento_transferencia ",
             " where id_item_pagamento_transf = :sequencial ", "   and (retorno <> 'O' or retorno is null) "},
     .params = {{"sequencial", Tipo::Float, "200002"}},
     .lidas = {"1"}},
    {.rotina = "ProcessarRetornoBradesco / Safra: transfer item already confirmed",
     .sql = {"Select /*PRG# 7327*/ rownum from kelto_fin.item_pagamento_transferencia ",
             " where id_item_pagamento_transf = :sequencial ", "   and (retorno <> 'O' or retorno is null) "},
     .params = {{"sequencial", Tipo::Float, "200002"}},
     .lidas = {},
     .preparo = {{"UPDATE kelto_fin.item_pagamento_transferencia SET retorno = 'O' WHERE id_item_pagamento_transf = 200002"}}},
    {.rotina = "ProcessarRetornoBradesco / Safra: item",
     .sql = {"Select /*PRG# 7327*/ rownum, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico ",
             " where sequencial_item_pagamento = :sequencial ", "   and (retorno <> 'O' or retorno is null) "},
     .params = {{"sequencial", Tipo::Float, "100005"}},
     .lidas = {"1|5005"}},
    {.rotina = "ProcessarRetornoBradesco: tracking code",
     .sql = {"Select /*PRG# 7327*/ rownum, id_titulo_pagar_modalidade from kelto_fin.titulo_pagar_modalidade ",
             " where codigo_rastreamento = :codigo_rastreamento "},
     .params = {{"codigo_rastreamento", Tipo::Texto, "9000000016"}},
     .lidas = {"1|5016"}},

    // --- Cheque printing form ---
    {.rotina = "TF_Impressao_Cheque_Tovrena.FormCreate: drop of a missing table fails (ignored by the form)",
     .sql = {"DROP table work_cheque"},
     .falha = true},
    {.rotina = "TF_Impressao_Cheque_Tovrena.FormCreate: drop",
     .sql = {"DROP table work_cheque"},
     .preparo = {kCriaWorkCheque},
     .depois = kCriaWorkCheque},  // it can be created again
    {.rotina = "TF_Impressao_Cheque_Tovrena.FormCreate: create",
     .sql = kCriaWorkCheque,
     .depois = {"select count(*) from work_cheque"},
     .depoisLidas = {"0"}},
    {.rotina = "TF_Impressao_Cheque_Tovrena.FormCreate: index",
     .sql = {"CREATE INDEX AK_WORK_CHEQUE_DOCUMENTO ON WORK_CHEQUE(DOCUMENTO) "},
     .preparo = {kCriaWorkCheque}},
    {.rotina = "TF_Impressao_Cheque_Tovrena.FormCreate: fill",
     .sql = kPreencheWorkCheque,
     .afetadas = 19,
     .preparo = {kCriaWorkCheque},
     .depois = {"select sequencial_movimento_bancario, sequencial_conta_corrente, documento, valor, imprime, recibo, "
                "data - trunc(data) from work_cheque order by sequencial_movimento_bancario"},
     .depoisLidas = {"3|1|-|25600|1|1|0", "4|1|-|2350,75|1|1|0", "5|1|-|350|1|0|0", "6|1|-|1500|1|1|0", "7|4|-|4157,3|1|1|0",
                     "9|5|-|1890|1|0|0", "11|3|-|2742,4|1|1|0", "12|3|-|640|1|1|0", "13|3|-|2200|1|1|0", "14|3|-|480|1|0|0",
                     "15|2|-|3215,88|1|1|0", "16|2|-|1420|1|1|0", "17|11|-|990|1|1|0", "18|11|-|5100|1|1|0", "19|6|-|760|1|1|0",
                     "20|7|-|1275,5|1|1|0", "21|8|-|8450|1|1|0", "22|9|-|315|1|1|0", "23|10|-|520|1|0|0"}},
    {.rotina = "TavrikSpinEdit1Exit: bank",
     .sql = {"SELECT nome, codigo_banco, sequencial_conta_corrente FROM Kelto_Fin.Banco", "WHERE  codigo_banco = :banco"},
     .params = {{"banco", Tipo::Integer, "237"}},
     .lidas = {"BANCO BRADESCO S.A.|237|4"}},
    {.rotina = "TavrikSpinEdit1Exit: default account",
     .sql =
         {"SELECT conta_corrente.numero_conta NUMERO_CONTA, Agencia.Codigo_Agencia CODIGO_AGENCIA FROM Kelto_Fin.Conta_Corrente, Kelto_Fin.Agencia",
          "WHERE (Agencia.Sequencial_Agencia = Conta_Corrente.Sequencial_Agencia)",
          "  AND (Conta_Corrente.Sequencial_Conta_Corrente = :sequencial_conta_corrente)"},
     .params = {{"sequencial_conta_corrente", Tipo::Float, "4"}},
     .colunas = {"NUMERO_CONTA", "CODIGO_AGENCIA"},
     .lidas = {"56789|2345"}},
    {.rotina = "Edit1Exit: agency",
     .sql = {"SELECT Nome, sequencial_agencia FROM KELTO_Fin.Agencia ", "WHERE Agencia.Codigo_Banco = :bank  AND ",
             "Agencia.Codigo_Agencia = :ag "},
     .params = {{"bank", Tipo::Integer, "1"}, {"ag", Tipo::Texto, "3042"}},
     .lidas = {"CHAPECO CENTRO|1"}},
    {.rotina = "TavrikSpinEdit2Exit: account",
     .sql = {"SELECT nome, sequencial_conta_corrente FROM Kelto_Fin.Conta_Corrente", "WHERE  sequencial_agencia = :agencia",
             "AND    numero_conta = :conta"},
     .params = {{"agencia", Tipo::Integer, "1"}, {"conta", Tipo::Integer, "105388"}},
     .lidas = {"BB MOVIMENTO|1"}},
    {.rotina = "TavrikSpinEdit2Exit: next cheque number",
     .sql = {"select max(documento) documento from kelto_fin.movimento_bancario ",
             "where sequencial_conta_corrente = :sequencial ", "  and codigo_especie_movimento = 'CHE' ",
             "  and documento <> '-' "},
     .params = {{"sequencial", Tipo::Integer, "1"}},
     .lidas = {"000851"}},
    {.rotina = "B_PrintClick: printed cheques leave the list",
     .sql = {"UPDATE WORK_CHEQUE", "   SET IMPRIME = 0 ", "WHERE  sequencial_movimento_bancario IN (3,4)"},
     .afetadas = 2,
     .preparo = {kCriaWorkCheque, kPreencheWorkCheque},
     .depois = {"select sequencial_movimento_bancario from work_cheque where imprime = 1 order by 1"},
     .depoisLidas = {"5", "6", "7", "9", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23"}},
    {.rotina = "Imprime_Cheque: city",
     .sql = {"SELECT cidade FROM KELTO_FIS.Empresa WHERE codigo_empresa = :empresa"},
     .params = {{"empresa", Tipo::Integer, "1"}},
     .lidas = {"CHAPECÓ"}},

    // --- Cheque add dialog ---
    {.rotina = "TF_Impressao_Cheque_Adiciona_Tovrena.B_SairClick: in the list",
     .sql = {"SELECT imprime FROM Work_Cheque", "WHERE (sequencial_movimento_bancario = :sequencial)"},
     .params = {{"sequencial", Tipo::Float, "7"}},
     .lidas = {"1"},
     .preparo = {kCriaWorkCheque, kPreencheWorkCheque}},
    {.rotina = "TF_Impressao_Cheque_Adiciona_Tovrena.B_SairClick: back into the list",
     .sql = {"UPDATE Work_Cheque", "SET imprime = 1", "WHERE sequencial_movimento_bancario = :sequencial"},
     .params = {{"sequencial", Tipo::Float, "3"}},
     .afetadas = 1,
     .preparo = {kCriaWorkCheque, kPreencheWorkCheque, {"UPDATE work_cheque SET imprime = 0"}},
     .depois = {"select sequencial_movimento_bancario from work_cheque where imprime = 1"},
     .depoisLidas = {"3"}},
    {.rotina = "TF_Impressao_Cheque_Adiciona_Tovrena.B_SairClick: copy a movement",
     .sql =
         {"INSERT INTO work_cheque (SEQUENCIAL_MOVIMENTO_BANCARIO,SEQUENCIAL_CONTA_CORRENTE,DOCUMENTO,NOMINAL,VALOR,IMPRIME,RECIBO,DATA)",
          "SELECT sequencial_movimento_bancario,sequencial_conta_corrente,documento,nominal,valor,1, imprime_recibo,data",
          "FROM kelto_fin.movimento_bancario", "WHERE (sequencial_movimento_bancario = :sequencial)"},
     .params = {{"sequencial", Tipo::Float, "2"}},
     .afetadas = 1,
     .preparo = {kCriaWorkCheque},
     .depois = {"select documento, nominal, valor, imprime, recibo from work_cheque"},
     .depoisLidas = {"000851|AGROPECUÁRIA VALE VERDE LTDA|4300|1|1"}},

    // --- Boletos ---
    {.rotina = "ImprimeBoletosNotaSaida: bank number",
     .sql = {"update KELTO_FIN.TITULO_RECEBER", "set NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I'",
             "where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"},
     .params = {{"numero_titulo_banco", Tipo::Integer, "2001"}, {"sequencial_titulo_receber", Tipo::Float, "3"}},
     .afetadas = 1,
     .depois = {"select numero_titulo_banco, situacao from kelto_fin.titulo_receber where sequencial_titulo_receber = 3"},
     .depoisLidas = {"2001|I"}},
    {.rotina = "ImprimeBoletosNotaSaida: commit after every title",
     .sql = {"commit"},
     .preparo = {{"update KELTO_FIN.TITULO_RECEBER", "set NUMERO_TITULO_BANCO = 2002, SITUACAO = 'I'",
                  "where SEQUENCIAL_TITULO_RECEBER = 4"}},
     .emTransacao = true,
     .depois = {"select numero_titulo_banco, situacao from kelto_fin.titulo_receber where sequencial_titulo_receber = 4"},
     .depoisLidas = {"2002|I"}},
    {.rotina = "ImprimeBoletosNotaSaidaCredinosp / Real: invoice numbers",
     .sql = {"Select Observacao2 from Kelto_Fin.Titulo_Receber_Observacao ", " where sequencial_titulo_receber = :seq "},
     .params = {{"seq", Tipo::Float, "4"}},
     .lidas = {"15023", "15019"}},

    // --- Duplicatas ---
    {.rotina = "ImpressaoDuplicataQuillStone: selected invoices",
     .sql = {"select nf.sequencial_nota_saida, nf.nota_saida from kelto_mat.nota_saida nf where nf.codigo_empresa = 1",
             "and nf.sequencial_nota_saida in ( SELECT NUMERO FROM KELTO.CLAUSULA_IN WHERE CHAVE = 0) ",
             "order by nf.nota_saida"},
     .lidas = {"2|15022", "4|15024"},
     .preparo = {{"INSERT INTO kelto.clausula_in (chave, numero) VALUES (0, 4)"},
                 {"INSERT INTO kelto.clausula_in (chave, numero) VALUES (0, 2)"},
                 {"INSERT INTO kelto.clausula_in (chave, numero) VALUES (2, 1)"}}},
    {.rotina = "ImpressaoDuplicataQuillStone / Velmorada: printed",
     .sql = {"UPDATE kelto_fin.titulo_receber tr", "SET tr.situacao_duplicata = 'I'",
             "WHERE tr.sequencial_titulo_receber = :p_sequencial_titulo_receber", "AND tr.situacao_duplicata = 'G'"},
     .params = {{"p_sequencial_titulo_receber", Tipo::Float, "2"}},
     .afetadas = 1,
     .depois = {"select sequencial_titulo_receber, situacao_duplicata from kelto_fin.titulo_receber "
                "where sequencial_titulo_receber in (1, 2) order by 1"},
     .depoisLidas = {"1|G", "2|I"}},
    {.rotina = "ImpressaoDuplicataQuillStone: already printed",
     .sql = {"UPDATE kelto_fin.titulo_receber tr", "SET tr.situacao_duplicata = 'I'",
             "WHERE tr.sequencial_titulo_receber = :p_sequencial_titulo_receber", "AND tr.situacao_duplicata = 'G'"},
     .params = {{"p_sequencial_titulo_receber", Tipo::Float, "6"}},
     .afetadas = 0},
    {.rotina = "ImpressaoDuplicataVelmorada: observations",
     .sql = {"select t.id_titulo_receber_observacao, t.sequencial_titulo_receber, t.observacao1,",
             "t.observacao2, t.observacao3, t.observacao4", " From Kelto_fin.titulo_receber_observacao t",
             " Where t.sequencial_titulo_receber =:sequencial_titulo_receber"},
     .params = {{"sequencial_titulo_receber", Tipo::Float, "1"}},
     .lidas = {"1|1|PEDIDO 1|15021|~|2,5"}},
    {.rotina = "ImpressaoDuplicataVelmorada: rural property",
     .sql = {"SELECT p.inscricao_produtor,", "p.endereco,p.cidade, p.cep, p.uf,", "tr.sequencial_titulo_receber",
             "FROM  kelto_fin.titulo_receber tr", ",kelto_fin.relacionamento_titulo_receber r", ",kelto_fin.venda_pdv v",
             ",kelto_coop.propriedade_rural p", "WHERE tr.sequencial_titulo_receber = r.sequencial_titulo_receber",
             "AND r.Id_Venda_Pdv               = v.Id_Venda_Pdv", "AND v.Id_Propriedade_Rural       = p.Id_Propriedade_Rural",
             "AND tr.sequencial_titulo_receber = :p_sequencial_titulo_receber"},
     .params = {{"p_sequencial_titulo_receber", Tipo::Float, "5"}},
     .lidas = {"258.900.111|LINHA FAXINAL, LOTE 12|ARVOREDO|89778-000|SC|5"}},
    {.rotina = "ImpressaoDuplicataVelmorada: agreement",
     .sql = {" SELECT 1 ", "FROM kelto_fin.instrucao_titulo i ", ",kelto_fin.instrucao_cobranca ic ",
             "WHERE i.codigo_instrucao_cobranca = ic.codigo_instrucao_cobranca ", "AND ic.campo_modificacao = 'A' ",
             "AND EXISTS (SELECT 1 ", "FROM kelto_fin.relacionamento_titulo_receber r ", ",kelto_ven.pedido p ",
             ",kelto_ven.item_pedido ip ", "WHERE p.sequencial_pedido = r.sequencial_pedido ",
             "AND p.sequencial_pedido = ip.sequencial_pedido ", "AND ip.desconto_contratual > 0 ",
             "AND r.sequencial_titulo_receber = i.sequencial_titulo_receber) ",
             "AND i.sequencial_titulo_receber = :sequencial_titulo_receber "},
     .params = {{"sequencial_titulo_receber", Tipo::Float, "1"}},
     .lidas = {"1"}},
    {.rotina = "ImpressaoDuplicataVelmorada: no agreement",
     .sql = {" SELECT 1 ", "FROM kelto_fin.instrucao_titulo i ", ",kelto_fin.instrucao_cobranca ic ",
             "WHERE i.codigo_instrucao_cobranca = ic.codigo_instrucao_cobranca ", "AND ic.campo_modificacao = 'A' ",
             "AND EXISTS (SELECT 1 ", "FROM kelto_fin.relacionamento_titulo_receber r ", ",kelto_ven.pedido p ",
             ",kelto_ven.item_pedido ip ", "WHERE p.sequencial_pedido = r.sequencial_pedido ",
             "AND p.sequencial_pedido = ip.sequencial_pedido ", "AND ip.desconto_contratual > 0 ",
             "AND r.sequencial_titulo_receber = i.sequencial_titulo_receber) ",
             "AND i.sequencial_titulo_receber = :sequencial_titulo_receber "},
     .params = {{"sequencial_titulo_receber", Tipo::Float, "3"}},
     .lidas = {}},
    {.rotina = "ImpressaoDuplicataVelmorada: duplicatas",
     .sql =
         {"select titulo.sequencial_titulo_receber, titulo.numero_titulo,",
          "titulo.data_emissao,",
          "decode(c.impressao_vencimento_fat, 'O', titulo.data_vencimento_original, titulo.data_vencimento) data_vencimento,",
          "titulo.valor, titulo.desconto, titulo.data_desconto, ec.descricao descricao_especie_cobranca,",
          "cli.razao_social, cli.endereco ||' '|| CLI.NUMERO ENDERECO, cli.cep, cli.cgc, cli.tipo_pessoa, cli.inscricao_estadual,",
          "cli.endereco_cobranca ||' '|| CLI.NUMERO_COBRANCA ||DECODE(cli.cep_cobranca, null, '', ' - CEP.'||cli.cep_cobranca)",
          "||DECODE(cli.cidade_cobranca, null, '', ' - '|| cli.cidade_cobranca)||DECODE(cli.uf_cobranca, null, '', '-'||cli.uf_cobranca) praca_pagamento,",
          "decode(cli.bairro_cobranca, NULL, DECODE(cli.bairro, NULL, ' - ', cli.bairro), cli.bairro_cobranca) bairro_cobranca,",
          "cli.cidade descricao, cli.uf,",
          "decode(rep.codigo_representante, null, '', rep.codigo_representante||' - '||rep.razao_social) representante,",
          "decode(banco.codigo_banco, null, '', banco.codigo_banco||' - '||banco.nome) banco ,",
          "titulo.abatimento,",
          "to_char(ns.data_saida, 'DD') nota_dia_saida",
          "from kelto_fin.titulo_receber titulo,",
          "kelto_fin.cliente cli,",
          "kelto_fin.representante rep,",
          "kelto_fin.banco,",
          "kelto_fin.especie_cobranca ec,",
          "kelto.config_kelto c,",
          "kelto_mat.nota_saida ns,",
          "kelto_fin.relacionamento_titulo_receber rt",
          "where cli.codigo_cliente               = titulo.codigo_cliente",
          "and titulo.codigo_representante      = rep.codigo_representante(+)",
          "and titulo.codigo_banco              = banco.codigo_banco(+)",
          "and titulo.id_especie_cobranca       = ec.id_especie_cobranca",
          "and titulo.sequencial_titulo_receber = rt.sequencial_titulo_receber(+)",
          "and rt.sequencial_nota_saida         = ns.sequencial_nota_saida(+)",
          "and titulo.data_baixa is null",
          "and titulo.sequencial_titulo_receber in ( select numero from kelto.clausula_in where chave = 2 )",
          "order by titulo.sequencial_titulo_receber"},
     .colunas = {"sequencial_titulo_receber", "numero_titulo", "valor", "descricao_especie_cobranca", "ENDERECO",
                 "praca_pagamento", "bairro_cobranca", "descricao", "representante", "banco", "abatimento"},
     .lidas = {"1|15021/1|22335|COBRANÇA SIMPLES|AVENIDA BRASIL 2000|CAIXA POSTAL 155 - CEP.99001-970 - PASSO FUNDO-RS|CENTRO|"
               "PASSO FUNDO|1 - CARLOS REPRESENTAÇÕES COMERCIAIS LTDA|1 - BANCO DO BRASIL S.A.|0",
               "5|15024/1|2950|CARTEIRA|LINHA FAXINAL s/n| |INTERIOR|ARVOREDO|~|356 - BANCO REAL S.A.|0"},
     .preparo = {{"INSERT INTO kelto.clausula_in (chave, numero) VALUES (2, 5)"},
                 {"INSERT INTO kelto.clausula_in (chave, numero) VALUES (2, 1)"},
                 {"INSERT INTO kelto.clausula_in (chave, numero) VALUES (2, 7)"},
                 {"INSERT INTO kelto.clausula_in (chave, numero) VALUES (0, 3)"}}},
};

}  // namespace

// One test walks through the whole table, and each case builds its own copy of the database, so no
// case sees rows changed by another.
TEST(InstrucoesLiterais, EveryQuotedStatementRunsAndTouchesTheExpectedRows)
{
    // Failures are EXPECT checks, so a failing case does not stop the cases after it.
    for (const Caso& caso : kCasos) {
        // Labels every failure inside Roda with the routine the statement belongs to.
        SCOPED_TRACE(caso.rotina);
        // No saved lines are put in front, so each statement runs exactly as listed in its case.
        Roda(caso);
    }
}
