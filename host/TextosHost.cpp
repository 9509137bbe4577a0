/*
 * Looks up the host's user-visible texts in the host's language, from constant tables that hold
 * each text in Portuguese, Spanish and English under a key. TextoHost and LegendaEntrada search
 * those tables by key, and both pick the language column through escolhe. The language itself
 * comes from LeIdioma, which IdiomaHost feeds from the KELTO_IDIOMA environment variable or else
 * from the configuration file. Two installers put translators on the application. One translates
 * the platform's Portuguese dialog captions and buttons from a third table, and the other loads
 * Qt's own catalog. Each installer keeps its translator in a function-local static and replaces it
 * on every call.
 */
#include "host/TextosHost.h"

#include "database/Configuracao.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <memory>

using namespace Qt::StringLiterals;

namespace kelto::host {
namespace {

// One row of a text table: the lookup key and the same text in each language, as UTF-16 literals
// with static storage, so they can be read long after the row is found.
struct Textos {
    // Compared by value with the caller's key; each table is searched front to back, so with a
    // duplicate key the first row wins.
    std::string_view chave;
    // The Portuguese text, which is also what any language without its own case in escolhe gets.
    const char16_t* pt;
    const char16_t* es;
    const char16_t* en;
};

// Turns the chosen column into a QString; each call converts the literal again, so callers get
// their own string.
QString escolhe(const Textos& t, Idioma idioma)
{
    switch (idioma) {
    case Idioma::Espanhol: return QString::fromUtf16(t.es);
    case Idioma::Ingles: return QString::fromUtf16(t.en);
    // Portuguese leaves the switch to share the fallback below with any enum value the switch does
    // not name.
    case Idioma::Portugues: break;
    }
    // Reached for Portuguese and for an out-of-range Idioma value, so the answer is never null.
    return QString::fromUtf16(t.pt);
}

// Every entry point a clerk calls, in the words of his daily work.
constexpr Textos kEntradas[] = {
    {"ex_enviar_pagamento_banco", u"Enviar pagamentos ao banco", u"Enviar pagos al banco", u"Send payments to the bank"},
    {"ex_impressao_cheque_tovrena", u"Impressão de cheques", u"Impresión de cheques", u"Cheque printing"},

    {"ex_gera_pagamento_eletronico_bradesco", u"Remessa Bradesco PagFor", u"Remesa Bradesco PagFor",
     u"Bradesco PagFor remittance"},
    {"ex_gera_pagamento_eletronico_bradesco_v2", u"Remessa Bradesco PagFor (versão 2)", u"Remesa Bradesco PagFor (versión 2)",
     u"Bradesco PagFor remittance (version 2)"},
    {"ex_gera_pagamento_eletronico_safra", u"Remessa Safra", u"Remesa Safra", u"Safra remittance"},
    {"ex_gera_pagamento_eletronico_citibank", u"Remessa Citibank", u"Remesa Citibank", u"Citibank remittance"},
    {"ex_gera_pagamento_eletronico_unibanco", u"Remessa Unibanco", u"Remesa Unibanco", u"Unibanco remittance"},
    {"ex_gera_pagamento_eletronico_cnab240", u"Remessa CNAB 240 (banco genérico)", u"Remesa CNAB 240 (banco genérico)",
     u"CNAB 240 remittance (generic bank)"},
    {"ex_gera_pagamento_eletronico_bradescocnab240", u"Remessa Bradesco CNAB 240", u"Remesa Bradesco CNAB 240",
     u"Bradesco CNAB 240 remittance"},
    {"ex_gera_pagamento_eletronico_brasil", u"Remessa Banco do Brasil", u"Remesa Banco do Brasil", u"Banco do Brasil remittance"},
    {"ex_gera_pagamento_eletronico_real", u"Remessa Banco Real", u"Remesa Banco Real", u"Banco Real remittance"},
    {"ex_gera_pagamento_eletronico_itau", u"Remessa Itaú", u"Remesa Itaú", u"Itaú remittance"},
    {"ex_gera_pagamento_eletronico_santander", u"Remessa Santander", u"Remesa Santander", u"Santander remittance"},
    {"ex_gera_pagamento_eletronico_hsbc", u"Remessa HSBC", u"Remesa HSBC", u"HSBC remittance"},

    {"ex_processar_retorno_cnab240", u"Retorno CNAB 240 (banco genérico)", u"Retorno CNAB 240 (banco genérico)",
     u"CNAB 240 return (generic bank)"},
    {"ex_processar_retorno_brasil", u"Retorno Banco do Brasil", u"Retorno Banco do Brasil", u"Banco do Brasil return"},
    {"ex_processar_retorno_bradescocnab240", u"Retorno Bradesco CNAB 240", u"Retorno Bradesco CNAB 240",
     u"Bradesco CNAB 240 return"},
    {"ex_processar_retorno_itau", u"Retorno Itaú", u"Retorno Itaú", u"Itaú return"},
    {"ex_processar_retorno_santander", u"Retorno Santander", u"Retorno Santander", u"Santander return"},
    {"ex_processar_retorno_hsbc", u"Retorno HSBC", u"Retorno HSBC", u"HSBC return"},
    {"ex_processar_retorno_real", u"Retorno Banco Real", u"Retorno Banco Real", u"Banco Real return"},
    {"ex_processar_retorno_bradesco", u"Retorno Bradesco PagFor", u"Retorno Bradesco PagFor", u"Bradesco PagFor return"},
    {"ex_processar_retorno_unibanco", u"Retorno Unibanco", u"Retorno Unibanco", u"Unibanco return"},
    {"ex_processar_retorno_safra", u"Retorno Safra", u"Retorno Safra", u"Safra return"},

    {"ex_impressao_boleto_morvane", u"Boletos Morvane", u"Boletos Morvane", u"Morvane boletos"},
    {"ex_imprime_boletos_nota_saida_banco_do_brasil", u"Boletos da nota de saída - Banco do Brasil",
     u"Boletos de la factura de salida - Banco do Brasil", u"Sales invoice boletos - Banco do Brasil"},
    {"ex_imprime_boletos_nota_saida_bradesco", u"Boletos da nota de saída - Bradesco",
     u"Boletos de la factura de salida - Bradesco", u"Sales invoice boletos - Bradesco"},
    {"ex_imprime_boletos_nota_saida_credinosp", u"Boletos da nota de saída - Credinosp",
     u"Boletos de la factura de salida - Credinosp", u"Sales invoice boletos - Credinosp"},
    {"ex_imprime_boletos_nota_saida_real", u"Boletos da nota de saída - Banco Real",
     u"Boletos de la factura de salida - Banco Real", u"Sales invoice boletos - Banco Real"},
    {"ex_impressao_duplicata_quillstone", u"Duplicata QuillStone", u"Duplicata QuillStone", u"QuillStone duplicata"},
    {"ex_impressao_duplicata_velmorada", u"Duplicata Velmorada", u"Duplicata Velmorada", u"Velmorada duplicata"},
};

// The host's texts by key. Their %1, %2... placeholders are returned as written, and some texts
// break lines with \r instead of \n.
constexpr Textos kTextos[] = {
    {"menu.financeiro", u"&Financeiro", u"&Finanzas", u"&Finance"},
    {"menu.remessa", u"&Remessa", u"&Remesa", u"&Remittance"},
    {"menu.retorno", u"R&etorno", u"R&etorno", u"R&eturns"},
    {"menu.impressao", u"&Impressão", u"&Impresión", u"&Printing"},
    {"menu.processar_retorno", u"&Processar retorno...", u"&Procesar retorno...", u"&Process a return file..."},
    {"menu.impressao_cheques", u"Impressão de &cheques...", u"Impresión de &cheques...", u"&Cheque printing..."},
    {"menu.sair", u"&Sair", u"&Salir", u"E&xit"},
    {"menu.nao_modal", u"%1 (sem bloquear a janela)", u"%1 (sin bloquear la ventana)", u"%1 (without blocking the window)"},
    {"janela.titulo", u"KELTO - Sistemas Corporativos", u"KELTO - Sistemas Corporativos", u"KELTO - Corporate Systems"},
    {"janela.titulo_empresa", u"KELTO - %1", u"KELTO - %1", u"KELTO - %1"},
    {"janela.painel",
     u"%1\n\nRemessa: enviar os pagamentos aprovados ao banco.\nRetorno: ler o arquivo que o banco devolveu.\n"
     u"Impressão: cheques, boletos e duplicatas.",
     u"%1\n\nRemesa: enviar los pagos aprobados al banco.\nRetorno: leer el archivo que el banco devolvió.\n"
     u"Impresión: cheques, boletos y duplicatas.",
     u"%1\n\nRemittance: send the approved payments to the bank.\nReturns: read the file the bank sent back.\n"
     u"Printing: cheques, boletos and duplicatas."},
    {"status.usuario", u"Usuário: %1", u"Usuario: %1", u"User: %1"},
    {"status.empresa", u"Empresa: %1", u"Empresa: %1", u"Company: %1"},
    {"status.banco", u"Banco de dados: %1", u"Base de datos: %1", u"Database: %1"},
    {"login.titulo", u"KELTO - Entrar", u"KELTO - Ingresar", u"KELTO - Log in"},
    // Their keys clash with no button of the window (OK/Aceptar, Cancelar/Cancel).
    {"login.usuario", u"&Usuário:", u"&Usuario:", u"&User:"},
    {"login.senha", u"&Senha:", u"Contra&seña:", u"&Password:"},
    {"inicio.banco_criado",
     u"Banco de demonstração criado em %1.\r\rUsuários: FINANCEIRO (envia pagamentos) e CONSULTA.\rSenha: %2\r\r"
     u"Anote a senha: ela não será mostrada de novo.",
     u"Base de datos de demostración creada en %1.\r\rUsuarios: FINANCEIRO (envía pagos) y CONSULTA.\rContraseña: %2\r\r"
     u"Anote la contraseña: no se mostrará de nuevo.",
     u"Demo database created at %1.\r\rUsers: FINANCEIRO (sends payments) and CONSULTA.\rPassword: %2\r\r"
     u"Write the password down: it will not be shown again."},
    // The objects an entry point needs, and what is missing.
    {"erro.sem_objeto", u"O programa principal ainda não tem %1 para %2.", u"El programa principal aún no tiene %1 para %2.",
     u"The main program does not have %1 for %2 yet."},
    {"objeto.pagamentos", u"a lista de pagamentos", u"la lista de pagos", u"the payment list"},
    {"objeto.senha", u"a tela de senha", u"la pantalla de contraseña", u"the password screen"},
    {"objeto.retorno", u"a tela de processamento de retorno", u"la pantalla de procesamiento de retorno",
     u"the return processing screen"},
    {"objeto.titulos", u"os títulos", u"los títulos", u"the bills"},
    {"objeto.rdprint", u"a impressora RDprint", u"la impresora RDprint", u"the RDprint printer"},
    {"objeto.nota", u"a nota faturada", u"la factura emitida", u"the invoice"},
    {"erro.sem_conexao", u"O módulo financeiro ainda não recebeu a conexão com o banco de dados.",
     u"El módulo financiero aún no recibió la conexión con la base de datos.",
     u"The financial module has not received the database connection yet."},
    {"modulo.nao_carregou", u"Não foi possível carregar o módulo financeiro %1: %2",
     u"No fue posible cargar el módulo financiero %1: %2", u"The financial module %1 could not be loaded: %2"},
    {"modulo.sem_entrada", u"O módulo financeiro não tem a entrada %1.", u"El módulo financiero no tiene la entrada %1.",
     u"The financial module has no entry point %1."},
    {"modulo.entrada_desconhecida", u"Entrada desconhecida do módulo financeiro: %1",
     u"Entrada desconocida del módulo financiero: %1", u"Unknown entry point of the financial module: %1"},
    // Duplicatas.
    {"duplicata.nada_pendente", u"Nenhuma duplicata a imprimir: todas as duplicatas geradas já foram impressas.",
     u"Ninguna duplicata para imprimir: todas las duplicatas generadas ya fueron impresas.",
     u"No duplicata to print: every duplicata generated has been printed already."},
    {"duplicata.quillstone_impressas",
     u"%1 de %2 duplicata(s) pendente(s) enviada(s) à impressora e marcada(s) como impressa(s).",
     u"%1 de %2 duplicata(s) pendiente(s) enviada(s) a la impresora y marcada(s) como impresa(s).",
     u"%1 of %2 pending duplicata(s) sent to the printer and marked as printed."},
    // Boletos.
    {"boleto.titulo", u"Impressão de Boletos", u"Impresión de Boletos", u"Boleto printing"},
    {"boleto.primeiro_numero", u"Número do primeiro boleto:", u"Número del primer boleto:", u"Number of the first boleto:"},
    {"boleto.sem_banco", u"Nenhum banco atende este boleto.", u"Ningún banco atiende este boleto.",
     u"No bank serves this boleto."},
    {"boleto.cancelado", u"Impressão de boletos cancelada: nenhum título foi numerado, marcado ou impresso.",
     u"Impresión de boletos cancelada: ningún título fue numerado, marcado o impreso.",
     u"Boleto printing cancelled: no title was numbered, marked or printed."},
    {"boleto.numero_invalido",
     u"O número do primeiro boleto deve ser um número inteiro maior que zero; \"%1\" não é. Informe-o de novo.",
     u"El número del primer boleto debe ser un número entero mayor que cero; \"%1\" no lo es. Infórmelo de nuevo.",
     u"The number of the first boleto must be a whole number above zero; \"%1\" is not. Enter it again."},
    // The remittance items.
    {"remessa.escolha_pagamento",
     u"A lista de pagamentos foi aberta. Selecione nela o pagamento a enviar e escolha de novo \"%1\".",
     u"Se abrió la lista de pagos. Seleccione en ella el pago a enviar y elija de nuevo \"%1\".",
     u"The payment list is open. Select the payment to send in it and choose \"%1\" again."},
    {"remessa.lista_trazida",
     u"A lista de pagamentos não estava à vista e foi trazida à frente. Confira nela o pagamento selecionado e escolha de "
     u"novo \"%1\".",
     u"La lista de pagos no estaba a la vista y se trajo al frente. Verifique en ella el pago seleccionado y elija de "
     u"nuevo \"%1\".",
     u"The payment list was out of sight and has been brought to the front. Check the payment selected in it and choose "
     u"\"%1\" again."},
    {"remessa.lista_vazia", u"A lista de pagamentos não mostra nenhum pagamento aprovado para \"%1\".",
     u"La lista de pagos no muestra ningún pago aprobado para \"%1\".",
     u"The payment list shows no approved payment for \"%1\"."},
    {"remessa.ja_enviado",
     u"O pagamento %1 já foi enviado ao banco. Para enviá-lo de novo, cancele antes o envio na lista de pagamentos.",
     u"El pago %1 ya fue enviado al banco. Para enviarlo de nuevo, cancele antes el envío en la lista de pagos.",
     u"Payment %1 has already been sent to the bank. To send it again, cancel the send in the payment list first."},
    {"remessa.outro_banco", u"O pagamento %1 é do banco %2 - %3 e não pode ser enviado por \"%4\": %5 Nada foi enviado.",
     u"El pago %1 es del banco %2 - %3 y no puede enviarse por \"%4\": %5 No se envió nada.",
     u"Payment %1 belongs to bank %2 - %3 and cannot be sent through \"%4\": %5 Nothing was sent."},
    {"remessa.item_do_banco", u"esse banco envia por \"%1\".", u"ese banco envía por \"%1\".",
     u"that bank sends through \"%1\"."},
    {"remessa.sem_gerador", u"esse banco não tem leiaute de remessa cadastrado.",
     u"ese banco no tiene formato de remesa registrado.", u"that bank has no remittance layout registered."},
    {"remessa.sem_direito", u"Você não tem o direito de enviar pagamentos ao banco; o pagamento %1 não foi enviado.",
     u"Usted no tiene el derecho de enviar pagos al banco; el pago %1 no fue enviado.",
     u"You are not allowed to send payments to the bank; payment %1 was not sent."},
    // Logging in.
    {"login.sem_usuario", u"Informe o usuário: não é possível entrar sem um usuário.",
     u"Informe el usuario: no es posible ingresar sin un usuario.", u"Enter a user name: you cannot log in without one."},
    {"login.senha_invalida",
     u"Usuário ou senha incorretos. Verifique o usuário e a senha (maiúsculas e minúsculas contam) e tente de novo.",
     u"Usuario o contraseña incorrectos. Verifique el usuario y la contraseña (mayúsculas y minúsculas cuentan) e intente de nuevo.",
     u"Wrong user or password. Check the user and the password (upper and lower case count) and try again."},
    {"login.banco_ocupado",
     u"O banco de dados %1 está em uso por outro programa, que não o liberou a tempo. "
     u"Espere o outro programa terminar (ou feche-o) e tente entrar de novo.",
     u"La base de datos %1 está en uso por otro programa, que no la liberó a tiempo. "
     u"Espere a que el otro programa termine (o ciérrelo) e intente ingresar de nuevo.",
     u"The database %1 is in use by another program, which did not release it in time. "
     u"Wait for the other program to finish (or close it) and try to log in again."},
    {"login.falha", u"Não foi possível entrar no banco de dados %1: %2\rVerifique os dados e tente de novo.",
     u"No fue posible ingresar en la base de datos %1: %2\rVerifique los datos e intente de nuevo.",
     u"Could not log in to the database %1: %2\rCheck the details and try again."},
    // The return form.
    {"retorno.titulo", u"Processar retorno do banco", u"Procesar retorno del banco", u"Process a bank return file"},
    {"retorno.tipo_inicial", u"Confirmação de Agendamento", u"Confirmación de Programación", u"Scheduling Confirmation"},
    {"retorno.banco", u"&Banco:", u"&Banco:", u"&Bank:"},
    {"retorno.arquivo", u"&Arquivo:", u"&Archivo:", u"&File:"},
    {"retorno.escolha_banco", u"Escolha o banco do arquivo", u"Elija el banco del archivo", u"Choose the file's bank"},
    {"retorno.escolher_arquivo", u"Escolher o arquivo de retorno", u"Elegir el archivo de retorno", u"Choose the return file"},
    {"retorno.dialogo_arquivo", u"Arquivo de retorno", u"Archivo de retorno", u"Return file"},
    {"retorno.ler", u"&Ler o arquivo", u"&Leer el archivo", u"&Read the file"},
    {"retorno.processa", u"&Processa Retorno", u"&Procesa Retorno", u"&Apply the return"},
    {"retorno.fechar", u"&Fechar", u"&Cerrar", u"&Close"},
    {"retorno.col_id", u"Nº", u"Nº", u"No."},
    {"retorno.col_situacao", u"Situação", u"Situación", u"Outcome"},
    {"retorno.col_favorecido", u"Favorecido", u"Beneficiario", u"Payee"},
    {"retorno.col_item", u"Item", u"Ítem", u"Item"},
    {"retorno.col_valor", u"Valor pago", u"Valor pagado", u"Amount paid"},
    {"retorno.col_vencimento", u"Vencimento", u"Vencimiento", u"Due date"},
    {"retorno.col_pagamento", u"Data do banco", u"Fecha del banco", u"Bank's date"},
    {"retorno.col_titulo", u"Título", u"Título", u"Title"},
    {"retorno.col_tipo", u"Tipo", u"Tipo", u"Kind"},
    {"retorno.col_ocorrencias", u"Ocorrências do banco", u"Ocurrencias del banco", u"Bank's occurrences"},
    {"retorno.pago", u"Pago", u"Pagado", u"Paid"},
    {"retorno.agendado", u"Agendado", u"Programado", u"Scheduled"},
    {"retorno.rejeitado", u"Rejeitado", u"Rechazado", u"Rejected"},
    {"retorno.sem_efeito", u"Sem efeito", u"Sin efecto", u"No effect"},
    {"retorno.nao_encontrado", u"Não encontrado", u"No encontrado", u"Not found"},
    {"retorno.nao_enviado", u"Não enviado", u"No enviado", u"Not sent"},
    {"retorno.ja_aplicado", u"Já aplicado", u"Ya aplicado", u"Already applied"},
    {"retorno.tipo_titulo", u"Título", u"Título", u"Title"},
    {"retorno.tipo_transferencia", u"Transferência", u"Transferencia", u"Transfer"},
    {"retorno.tipo_outro", u"Não identificado", u"No identificado", u"Unidentified"},
    {"retorno.totais", u"Pagos: %1 (R$ %2)    Agendados: %3 (R$ %4)    Rejeitados: %5 (R$ %6)    Sem efeito: %7",
     u"Pagados: %1 (R$ %2)    Programados: %3 (R$ %4)    Rechazados: %5 (R$ %6)    Sin efecto: %7",
     u"Paid: %1 (R$ %2)    Scheduled: %3 (R$ %4)    Rejected: %5 (R$ %6)    No effect: %7"},
    {"retorno.totais_nao_enviados", u"    Não enviados: %1", u"    No enviados: %1", u"    Not sent: %1"},
    {"retorno.totais_ja_aplicados", u"    Já aplicados antes: %1", u"    Ya aplicados antes: %1", u"    Applied before: %1"},
    {"retorno.informe_banco", u"Escolha o banco do arquivo de retorno.", u"Elija el banco del archivo de retorno.",
     u"Choose the bank of the return file."},
    {"retorno.sem_banco_leitura",
     u"O arquivo %1 não foi lido: nenhum banco em uso tem este leitor de retorno, e a leitura precisa do banco do arquivo. "
     u"Escolha o banco em \"Processar retorno\" e leia o arquivo por lá.",
     u"El archivo %1 no fue leído: ningún banco en uso tiene este lector de retorno, y la lectura necesita el banco del archivo. "
     u"Elija el banco en \"Procesar retorno\" y lea el archivo desde allí.",
     u"The file %1 was not read: no bank in use has this return reader, and the reading needs the file's bank. "
     u"Choose the bank in \"Process a return file\" and read the file there."},
    {"retorno.sem_leitor", u"Não há leitor de retorno para o banco %1.", u"No hay lector de retorno para el banco %1.",
     u"There is no return reader for bank %1."},
    {"retorno.sem_arquivo", u"Escolha o arquivo de retorno que o banco enviou.",
     u"Elija el archivo de retorno que envió el banco.", u"Choose the return file the bank sent."},
    {"retorno.arquivo_inexistente", u"O arquivo de retorno %1 não existe. Verifique o nome e a pasta.",
     u"El archivo de retorno %1 no existe. Verifique el nombre y la carpeta.",
     u"The return file %1 does not exist. Check its name and folder."},
    {"retorno.arquivo_pasta", u"O caminho de retorno %1 é uma pasta, não um arquivo. Escolha o arquivo que o banco enviou.",
     u"La ruta de retorno %1 es una carpeta, no un archivo. Elija el archivo que envió el banco.",
     u"The return path %1 is a folder, not a file. Choose the file the bank sent."},
    {"retorno.arquivo_especial",
     u"O caminho de retorno %1 não é um arquivo comum (é uma fila ou um dispositivo): não pode ser lido. Escolha o arquivo "
     u"que o banco enviou.",
     u"La ruta de retorno %1 no es un archivo común (es una cola o un dispositivo): no se puede leer. Elija el archivo que "
     u"envió el banco.",
     u"The return path %1 is not a regular file (it is a pipe or a device): it cannot be read. Choose the file the bank "
     u"sent."},
    {"retorno.arquivo_ilegivel", u"O arquivo de retorno %1 não pode ser lido: sem permissão de leitura.",
     u"El archivo de retorno %1 no se puede leer: sin permiso de lectura.",
     u"The return file %1 cannot be read: no permission to read it."},
    {"retorno.arquivo_vazio", u"O arquivo de retorno %1 está vazio: não há nada a ler. Peça ao banco o arquivo de novo.",
     u"El archivo de retorno %1 está vacío: no hay nada que leer. Pida el archivo al banco de nuevo.",
     u"The return file %1 is empty: there is nothing to read. Ask the bank for the file again."},
    {"retorno.arquivo_nao_e_retorno",
     u"O arquivo %1 não pôde ser lido como retorno do banco %2: um campo que deveria ser um número não é. "
     u"O arquivo está incompleto ou é de outro leiaute; verifique o banco escolhido e o arquivo. "
     u"Nada desta leitura será aplicado.",
     u"El archivo %1 no se pudo leer como retorno del banco %2: un campo que debería ser un número no lo es. "
     u"El archivo está incompleto o es de otro formato; verifique el banco elegido y el archivo. "
     u"Nada de esta lectura será aplicado.",
     u"The file %1 could not be read as a return of bank %2: a field that should be a number is not. "
     u"The file is incomplete or of another layout; check the chosen bank and the file. "
     u"Nothing of this reading will be applied."},
    {"retorno.leitura_recusada", u"O arquivo %1 não pôde ser lido como retorno do banco %2: %3 Nada desta leitura será aplicado.",
     u"El archivo %1 no se pudo leer como retorno del banco %2: %3 Nada de esta lectura será aplicado.",
     u"The file %1 could not be read as a return of bank %2: %3 Nothing of this reading will be applied."},
    {"retorno.falha_aplicar", u"O retorno não foi processado; nada foi gravado.\r%1",
     u"El retorno no fue procesado; no se grabó nada.\r%1", u"The return was not applied; nothing was saved.\r%1"},
    {"retorno.banco_ocupado",
     u"O retorno não foi processado: outro programa está usando o banco de dados e não o liberou a tempo. "
     u"Nada foi gravado. Espere o outro programa terminar (ou feche-o) e processe o retorno de novo.",
     u"El retorno no fue procesado: otro programa está usando la base de datos y no la liberó a tiempo. "
     u"No se grabó nada. Espere a que el otro programa termine (o ciérrelo) y procese el retorno de nuevo.",
     u"The return was not applied: another program is using the database and did not release it in time. "
     u"Nothing was saved. Wait for the other program to finish (or close it) and apply the return again."},
    {"retorno.banco_cheio", u"O retorno não foi processado: o disco do banco de dados está cheio. Nada foi gravado.",
     u"El retorno no fue procesado: el disco de la base de datos está lleno. No se grabó nada.",
     u"The return was not applied: the database's disk is full. Nothing was saved."},
    {"retorno.banco_erro_disco",
     u"O retorno não foi processado: erro de leitura ou gravação no disco do banco de dados. Nada foi gravado.",
     u"El retorno no fue procesado: error de lectura o escritura en el disco de la base de datos. No se grabó nada.",
     u"The return was not applied: the database's disk failed to read or write. Nothing was saved."},
    {"retorno.banco_sem_gravacao", u"O retorno não foi processado: o banco de dados não permite gravação. Nada foi gravado.",
     u"El retorno no fue procesado: la base de datos no permite escribir. No se grabó nada.",
     u"The return was not applied: the database cannot be written. Nothing was saved."},
    {"retorno.processado", u"Retorno processado: %1 confirmado(s), %2 agendado(s), %3 rejeitado(s).",
     u"Retorno procesado: %1 confirmado(s), %2 programado(s), %3 rechazado(s).",
     u"Return applied: %1 confirmed, %2 scheduled, %3 rejected."},
    {"retorno.processado_sem_efeito", u"%1 linha(s) sem efeito: já aplicadas antes ou sem pagamento identificado.",
     u"%1 línea(s) sin efecto: ya aplicadas antes o sin pago identificado.",
     u"%1 row(s) without effect: applied before, or with no payment identified."},
    {"retorno.processado_nao_enviados",
     u"%1 linha(s) de pagamento(s) não enviado(s) ao banco deixada(s) de lado: nada foi aplicado a elas.",
     u"%1 línea(s) de pago(s) no enviado(s) al banco dejada(s) de lado: no se les aplicó nada.",
     u"%1 row(s) of payments not sent to the bank set aside: nothing was applied to them."},
    {"inicio.banco_criado_senha_ambiente",
     u"Banco de demonstração criado em %1.\r\rUsuários: FINANCEIRO (envia pagamentos) e CONSULTA.\r"
     u"Senha: a de KELTO_DEMO_PASSWORD.",
     u"Base de datos de demostración creada en %1.\r\rUsuarios: FINANCEIRO (envía pagos) y CONSULTA.\r"
     u"Contraseña: la de KELTO_DEMO_PASSWORD.",
     u"Demo database created at %1.\r\rUsers: FINANCEIRO (sends payments) and CONSULTA.\r"
     u"Password: the one in KELTO_DEMO_PASSWORD."},
};

}  // namespace

// Reads a language setting. It accepts a two-letter code or its digit, ignoring case and
// surrounding blanks: " ES " becomes "es" and gives Espanhol. Anything else, an empty value
// included, gives Portuguese and reports false through ok.
Idioma LeIdioma(const QString& valor, bool* ok)
{
    // Trimming before lowercasing lets a padded value from an environment variable or an INI line
    // still match.
    const QString v = valor.trimmed().toLower();
    // Starts as Portuguese so that the unknown case below returns Portuguese without assigning it.
    Idioma i = Idioma::Portugues;
    bool conhecido = true;
    // "1", "2" and "3" are numeric forms of the same three languages, in the order pt, es, en.
    if (v == u"pt" || v == u"1")
        i = Idioma::Portugues;
    else if (v == u"es" || v == u"2")
        i = Idioma::Espanhol;
    else if (v == u"en" || v == u"3")
        i = Idioma::Ingles;
    else
        conhecido = false;
    // ok is optional: a null pointer means the caller does not care whether the value was known.
    if (ok) *ok = conhecido;
    return i;
}

// The language the host runs in. The environment variable wins when it holds anything but blanks.
// Otherwise the value comes from interface/idioma in the configuration INI, and a missing key
// reads as an empty string, which LeIdioma turns into Portuguese.
Idioma IdiomaHost()
{
    // qEnvironmentVariable gives an empty string when the variable is not set, so an unset
    // variable and a blank one take the same path.
    QString valor = qEnvironmentVariable("KELTO_IDIOMA");
    // The settings file is opened afresh on each call, so a change to it is seen the next time the
    // language is asked for.
    if (valor.trimmed().isEmpty())
        valor = QSettings(db::ArquivoConfiguracao(), QSettings::IniFormat).value(u"interface/idioma"_s).toString();
    // ok is not passed, so an unrecognised value falls back to Portuguese without any notice.
    return LeIdioma(valor);
}

// The clerk's caption for a module entry point, found by its exported name in kEntradas.
QString LegendaEntrada(std::string_view entrada, Idioma idioma)
{
    // Only the entry-point table is searched; a key of kTextos passed here is not found.
    for (const Textos& t : kEntradas)
        if (t.chave == entrada) return escolhe(t, idioma);
    // An unknown entry point gets an empty string, unlike TextoHost, so a caller that needs a
    // visible caption must supply its own fallback.
    return {};
}

// The host's text for a key, in the given language.
QString TextoHost(std::string_view chave, Idioma idioma)
{
    // Linear search over kTextos; the table is small and the keys are compared as string views,
    // with no hashing.
    for (const Textos& t : kTextos)
        if (t.chave == chave) return escolhe(t, idioma);
    // An unknown key answers the key itself, so a missing text shows up on screen as its key
    // instead of a blank. The explicit size is needed because a string_view need not end in a null
    // character.
    return QString::fromLatin1(chave.data(), qsizetype(chave.size()));
}

// All keys of kTextos in table order, for checking that every text a caller uses exists; the
// entry-point and platform tables are not included.
QStringList ChavesTextosHost()
{
    QStringList r;
    // Latin-1 conversion matches TextoHost's fallback, so the keys listed compare equal to what an
    // unknown-key lookup would return.
    for (const Textos& t : kTextos) r << QString::fromLatin1(t.chave.data(), qsizetype(t.chave.size()));
    return r;
}

namespace {

// The platform's dialog captions and buttons (its "kelto" context) in the host's language, for the
// messages the host shows before the module, which brings its own translation, is loaded.
constexpr Textos kPlataforma[] = {
    {"Informação", u"Informação", u"Información", u"Information"},
    {"Aviso", u"Aviso", u"Aviso", u"Warning"},
    {"Erro", u"Erro", u"Error", u"Error"},
    {"Confirmação", u"Confirmação", u"Confirmación", u"Confirmation"},
    {"&Sim", u"&Sim", u"&Sí", u"&Yes"},
    {"&Não", u"&Não", u"&No", u"&No"},
    {"OK", u"OK", u"Aceptar", u"OK"},
    {"Cancelar", u"Cancelar", u"Cancelar", u"Cancel"},
    {"&Abortar", u"&Abortar", u"&Abortar", u"&Abort"},
    {"&Repetir", u"&Repetir", u"&Reintentar", u"&Retry"},
    {"&Ignorar", u"&Ignorar", u"&Ignorar", u"&Ignore"},
    {"&Todos", u"&Todos", u"&Todos", u"&All"},
    {"N&ão para todos", u"N&ão para todos", u"N&o a todos", u"N&o to all"},
    {"Sim para &todos", u"Sim para &todos", u"Sí a &todos", u"Yes to &all"},
    {"&Ajuda", u"&Ajuda", u"A&yuda", u"&Help"},
};

// A translator that answers from kPlataforma in code, without loading a message file, for the
// platform's "kelto" context only.
class TradutorPlataforma : public QTranslator {
public:
    explicit TradutorPlataforma(Idioma idioma) : idioma_(idioma) {}
    // The base QTranslator reports itself empty when no file was loaded; this one loads none, so
    // it overrides the check and always says it has translations.
    bool isEmpty() const override { return false; }
    // The disambiguation and plural count are ignored: each platform text here has one form only.
    QString translate(const char* contexto, const char* fonte, const char* = nullptr, int = -1) const override
    {
        // Null arguments and any other context get a null QString. Qt reads that as "not
        // translated" and moves on to the next translator or the source text, so Qt's own contexts
        // and the module's contexts pass untouched.
        if (!contexto || !fonte || std::string_view(contexto) != "kelto") return {};
        // The source text is the Portuguese caption itself, compared byte for byte. "&Sim" matches
        // only with its accelerator marker, and accented keys such as "Informação" must be encoded
        // the same way the caller encodes them.
        for (const Textos& t : kPlataforma)
            if (t.chave == fonte) return escolhe(t, idioma_);
        // A "kelto" text missing from the table also falls through to its Portuguese source.
        return {};
    }

private:
    // Fixed at construction: changing language means building a new translator, which is what
    // CarregaTextosPlataforma does.
    Idioma idioma_;
};

}  // namespace

// Installs the platform-caption translator for a language, replacing whichever one an earlier call
// installed.
void CarregaTextosPlataforma(Idioma idioma)
{
    // The application keeps only a raw pointer to an installed translator, so this static owns it
    // and keeps it alive for as long as it stays installed.
    static std::unique_ptr<QTranslator> tradutor;
    if (tradutor) {
        // Removed before being destroyed, so the application never holds a pointer to a deleted
        // translator.
        QCoreApplication::removeTranslator(tradutor.get());
        tradutor.reset();
    }
    // Portuguese needs no translator because the platform's source texts are already Portuguese;
    // the earlier one has been removed, so switching back to Portuguese restores the source texts.
    if (idioma == Idioma::Portugues) return;
    // The new translator is installed after the old one is gone, so at most one of them answers at
    // any time.
    tradutor = std::make_unique<TradutorPlataforma>(idioma);
    QCoreApplication::installTranslator(tradutor.get());
}

// Loads Qt's own qtbase catalog for the standard dialogs and buttons, and answers whether one is
// now installed.
bool CarregaTraducoesQt(Idioma idioma)
{
    // A separate static from the platform translator, so the two installers never remove each
    // other's translator.
    static std::unique_ptr<QTranslator> tradutor;
    if (tradutor) {
        // The previous catalog is dropped even when the new one then fails to load, so a failed
        // call leaves Qt's texts in English.
        QCoreApplication::removeTranslator(tradutor.get());
        tradutor.reset();
    }
    // English gets no name and returns false below, because Qt's built-in texts are already
    // English.
    QString nome;
    // Portuguese takes the Brazilian catalog.
    if (idioma == Idioma::Portugues)
        nome = u"qtbase_pt_BR"_s;
    else if (idioma == Idioma::Espanhol)
        nome = u"qtbase_es"_s;
    // False here does not mean an error: English simply has no catalog to install.
    if (nome.isEmpty()) return false;
    // Loaded into a local first, so a catalog that fails to load is destroyed on return and never
    // reaches the static.
    auto t = std::make_unique<QTranslator>();
    // Looked up only in Qt's installed translations folder, as reported by QLibraryInfo.
    if (!t->load(nome, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A missing catalog is logged as a warning but not shown to the clerk; the language of the
        // host's own texts is unaffected.
        qWarning("kelto: Qt's translation %s is not installed; standard buttons stay in English", qPrintable(nome));
        return false;
    }
    QCoreApplication::installTranslator(t.get());
    // Ownership moves to the static only after installation, so the next call can remove and free
    // this catalog.
    tradutor = std::move(t);
    return true;
}

}  // namespace kelto::host
