#pragma once
// The financial module as the ERP loads it: dlopen of libkelto_financeiro.so, its entry points
// found by name, and typed calls with the host's arguments. Exceptions the module raises are of
// the platform's types and reach the caller as they are.
#include "frame/EntradasModulo.h"

#include <QHash>
#include <QString>

namespace kelto::sql {
class Connection;
}

namespace kelto::host {

class ModuloFinanceiro {
public:
    // KELTO_MODULO, else libkelto_financeiro.so next to the executable or in ../frame (the build tree).
    static QString caminhoPadrao();

    // Loads the library (its start-up block runs now) and finds every entry point; a missing
    // one raises ErroCarregandoDll.
    explicit ModuloFinanceiro(const QString& caminho = caminhoPadrao());
    ~ModuloFinanceiro();  // unloads; LibExit must have been called
    ModuloFinanceiro(const ModuloFinanceiro&) = delete;
    ModuloFinanceiro& operator=(const ModuloFinanceiro&) = delete;

    const QString& caminho() const { return caminho_; }

    void DBSync(sql::Connection& conexao);
    void LibExit();
    void formulario(const char* entrada, bool modal);
    void gerador(const char* entrada, TF_Enviar_Pagamento_Banco*& pagamento, TF_Enviar_Pagamento_Banco_Senha& senha);
    void retorno(const char* entrada, TF_Processar_Retorno*& form);
    void boleto(const char* entrada, DataSet*& titulos, TRDprint*& rdprint);
    void duplicata(const char* entrada, TF_Nota_Faturada*& nota);

    // The address of a form entry point, for callers that call it themselves (the demo's driver).
    using TEntradaFormulario = void (*)(void* Ignorado, bool Modal);
    TEntradaFormulario enderecoFormulario(const char* entrada) const;

    // A reader entry point by its exported name, as the bank table names it; null for a name that
    // is not a reader's (a name read from a table never reaches any other export).
    TProcessarRetorno leitor(const QString& nome) const;

private:
    void* simbolo(const char* entrada) const;
    QString caminho_;
    void* handle_ = nullptr;
    QHash<QString, void*> entradas_;
};

}  // namespace kelto::host
