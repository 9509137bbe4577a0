/*
 * Loads the module library and builds a table from each exported name in frame::kEntradas to its
 * address. The constructor fills the table, and it throws ErroCarregandoDll if the library or any
 * listed entry is missing. Each typed wrapper gets its address through simbolo and calls it cast
 * to the signature of one export of its kind. enderecoFormulario and leitor only return entries
 * whose kind in frame::kEntradas is a form or a reader. The destructor closes the handle.
 */
#include "host/ModuloFinanceiro.h"

#include "host/TextosHost.h"
#include "platform/core/Excecoes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

using namespace Qt::StringLiterals;

namespace kelto::host {

QString ModuloFinanceiro::caminhoPadrao()
{
    // A non-empty KELTO_MODULO is taken as it stands, even if no file is there; in that case the
    // constructor's dlopen fails and reports the path.
    const QString env = qEnvironmentVariable("KELTO_MODULO");
    if (!env.isEmpty()) return env;
    const QString pasta = QCoreApplication::applicationDirPath();
    // Candidates are tried in order, so a copy next to the executable wins over the build tree's;
    // canonicalFilePath resolves the ".." and any symbolic link.
    for (const QString& c : {pasta + u"/libkelto_financeiro.so"_s, pasta + u"/../frame/libkelto_financeiro.so"_s})
        if (QFileInfo::exists(c)) return QFileInfo(c).canonicalFilePath();
    // A bare file name makes dlopen search the dynamic loader's usual paths.
    return u"libkelto_financeiro.so"_s;  // the loader's search path
}

ModuloFinanceiro::ModuloFinanceiro(const QString& caminho) : caminho_(caminho)
{
    // RTLD_NOW resolves every undefined symbol of the library at load, so a missing dependency
    // fails here rather than at the first call; RTLD_LOCAL keeps its symbols from resolving later
    // libraries' references.
    handle_ = dlopen(QFile::encodeName(caminho).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        throw ErroCarregandoDll(TextoHost("modulo.nao_carregou", IdiomaHost()).arg(caminho, QString::fromLocal8Bit(dlerror())));
    for (const auto& e : frame::kEntradas) {
        const QString nome = QString::fromLatin1(e.nome.data(), qsizetype(e.nome.size()));
        void* f = dlsym(handle_, nome.toLatin1().constData());
        if (!f) {
            // The handle is closed here because the destructor does not run when a constructor
            // throws.
            dlclose(handle_);
            throw ErroCarregandoDll(TextoHost("modulo.sem_entrada", IdiomaHost()).arg(nome));
        }
        entradas_.insert(nome, f);
    }
}

ModuloFinanceiro::~ModuloFinanceiro()
{
    if (handle_) dlclose(handle_);
}

void* ModuloFinanceiro::simbolo(const char* entrada) const
{
    // QHash::value gives a null pointer for a name not in the table, which becomes the
    // unknown-entry error.
    void* f = entradas_.value(QString::fromLatin1(entrada));
    if (!f) throw ErroCarregandoDll(TextoHost("modulo.entrada_desconhecida", IdiomaHost()).arg(QString::fromLatin1(entrada)));
    return f;
}

void ModuloFinanceiro::DBSync(sql::Connection& conexao)
{
    // Only the connection is passed; the first and last arguments go as null.
    reinterpret_cast<decltype(&::DBSync)>(simbolo("DBSync"))(nullptr, &conexao, nullptr);
}

void ModuloFinanceiro::LibExit() { reinterpret_cast<decltype(&::LibExit)>(simbolo("LibExit"))(); }

void ModuloFinanceiro::formulario(const char* entrada, bool modal)
{
    // Every form entry point is called through the signature of ex_enviar_pagamento_banco, with a
    // null first argument.
    reinterpret_cast<decltype(&::ex_enviar_pagamento_banco)>(simbolo(entrada))(nullptr, modal);
}

void ModuloFinanceiro::gerador(const char* entrada, TF_Enviar_Pagamento_Banco*& pagamento, TF_Enviar_Pagamento_Banco_Senha& senha)
{
    reinterpret_cast<decltype(&::ex_gera_pagamento_eletronico_safra)>(simbolo(entrada))(pagamento, senha);
}

void ModuloFinanceiro::retorno(const char* entrada, TF_Processar_Retorno*& form)
{
    reinterpret_cast<decltype(&::ex_processar_retorno_safra)>(simbolo(entrada))(form);
}

void ModuloFinanceiro::boleto(const char* entrada, DataSet*& titulos, TRDprint*& rdprint)
{
    reinterpret_cast<decltype(&::ex_impressao_boleto_morvane)>(simbolo(entrada))(titulos, rdprint);
}

void ModuloFinanceiro::duplicata(const char* entrada, TF_Nota_Faturada*& nota)
{
    reinterpret_cast<decltype(&::ex_impressao_duplicata_velmorada)>(simbolo(entrada))(nota);
}

ModuloFinanceiro::TEntradaFormulario ModuloFinanceiro::enderecoFormulario(const char* entrada) const
{
    // A name the table lists under another kind raises the same unknown-entry error as a name it
    // does not list.
    for (const auto& e : frame::kEntradas)
        if (e.tipo == frame::TipoEntrada::Formulario && e.nome == entrada)
            return reinterpret_cast<TEntradaFormulario>(simbolo(entrada));
    throw ErroCarregandoDll(TextoHost("modulo.entrada_desconhecida", IdiomaHost()).arg(QString::fromLatin1(entrada)));
}

TProcessarRetorno ModuloFinanceiro::leitor(const QString& nome) const
{
    // Trimming lets a name read from a padded table column match the export; a name found in the
    // table but of another kind returns null.
    const QString limpo = nome.trimmed();
    for (const auto& e : frame::kEntradas)
        if (e.tipo == frame::TipoEntrada::Retorno && QLatin1String(e.nome.data(), qsizetype(e.nome.size())) == limpo)
            return reinterpret_cast<TProcessarRetorno>(entradas_.value(limpo));
    return nullptr;
}

}  // namespace kelto::host
