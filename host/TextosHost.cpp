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

struct Textos {
    std::string_view chave;
    const char16_t* pt;
    const char16_t* es;
    const char16_t* en;
};

QString escolhe(const Textos& t, Idioma idioma) {
    switch (idioma) {
    case Idioma::Espanhol: return QString::fromUtf16(t.es);
    case Idioma::Ingles: return QString::fromUtf16(t.en);
    case Idioma::Portugues: break;
    }
    return QString::fromUtf16(t.pt);
}

// Every entry point a clerk calls, in the words of his daily work.
constexpr Textos kEntradas[] = {
    {"ex_enviar_pagamento_banco", u"Enviar pagamentos ao banco", u"Enviar pagos al banco", u"Send payments to the bank"},
    {"ex_impressao_cheque_tovrena", u"Impressão de cheques", u"Impresión de cheques", u"Cheque printing"},

    {"ex_gera_pagamento_eletronico_bradesco", u"Remessa Bradesco PagFor", u"Remesa Bradesco PagFor", u"Bradesco PagFor remittance"},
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
    {"ex_processar_retorno_bradescocnab240", u"Retorno Bradesco CNAB 240", u"Retorno Bradesco CNAB 240", u"Bradesco CNAB 240 return"},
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
    {"login.usuario", u"Usuário:", u"Usuario:", u"User:"},
    {"login.senha", u"Senha:", u"Contraseña:", u"Password:"},
    {"inicio.banco_criado",
     u"Banco de demonstração criado em %1.\r\rUsuários: FINANCEIRO (envia pagamentos) e CONSULTA.\rSenha: %2\r\r"
     u"Anote a senha: ela não será mostrada de novo.",
     u"Base de datos de demostración creada en %1.\r\rUsuarios: FINANCEIRO (envía pagos) y CONSULTA.\rContraseña: %2\r\r"
     u"Anote la contraseña: no se mostrará de nuevo.",
     u"Demo database created at %1.\r\rUsers: FINANCEIRO (sends payments) and CONSULTA.\rPassword: %2\r\r"
     u"Write the password down: it will not be shown again."},
    {"inicio.banco_criado_senha_ambiente",
     u"Banco de demonstração criado em %1.\r\rUsuários: FINANCEIRO (envia pagamentos) e CONSULTA.\r"
     u"Senha: a de KELTO_DEMO_PASSWORD.",
     u"Base de datos de demostración creada en %1.\r\rUsuarios: FINANCEIRO (envía pagos) y CONSULTA.\r"
     u"Contraseña: la de KELTO_DEMO_PASSWORD.",
     u"Demo database created at %1.\r\rUsers: FINANCEIRO (sends payments) and CONSULTA.\r"
     u"Password: the one in KELTO_DEMO_PASSWORD."},
};

}  // namespace

Idioma LeIdioma(const QString& valor, bool* ok) {
    const QString v = valor.trimmed().toLower();
    Idioma i = Idioma::Portugues;
    bool conhecido = true;
    if (v == u"pt" || v == u"1") i = Idioma::Portugues;
    else if (v == u"es" || v == u"2") i = Idioma::Espanhol;
    else if (v == u"en" || v == u"3") i = Idioma::Ingles;
    else conhecido = false;
    if (ok) *ok = conhecido;
    return i;
}

Idioma IdiomaHost() {
    QString valor = qEnvironmentVariable("KELTO_IDIOMA");
    if (valor.trimmed().isEmpty())
        valor = QSettings(db::ArquivoConfiguracao(), QSettings::IniFormat).value(u"interface/idioma"_s).toString();
    return LeIdioma(valor);
}

QString LegendaEntrada(std::string_view entrada, Idioma idioma) {
    for (const Textos& t : kEntradas)
        if (t.chave == entrada) return escolhe(t, idioma);
    return {};
}

QString TextoHost(std::string_view chave, Idioma idioma) {
    for (const Textos& t : kTextos)
        if (t.chave == chave) return escolhe(t, idioma);
    return QString::fromLatin1(chave.data(), qsizetype(chave.size()));
}

bool CarregaTraducoesQt(Idioma idioma) {
    static std::unique_ptr<QTranslator> tradutor;
    if (tradutor) {
        QCoreApplication::removeTranslator(tradutor.get());
        tradutor.reset();
    }
    QString nome;
    if (idioma == Idioma::Portugues) nome = u"qtbase_pt_BR"_s;
    else if (idioma == Idioma::Espanhol) nome = u"qtbase_es"_s;
    if (nome.isEmpty()) return false;
    auto t = std::make_unique<QTranslator>();
    if (!t->load(nome, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qWarning("kelto: Qt's translation %s is not installed; standard buttons stay in English", qPrintable(nome));
        return false;
    }
    QCoreApplication::installTranslator(t.get());
    tradutor = std::move(t);
    return true;
}

}  // namespace kelto::host
