#pragma once
// The entry points of libkelto_financeiro.so, the only symbols it exports. The host finds them
// by name (dlsym) and calls them with these signatures; arguments are in the host's order and
// pass to the feature's routine unchanged. "By reference" is a reference to the host's variable
// that holds the object.
//
// The routine behind a feature's entry point is the function of the name given in the lists
// below, in namespace kelto, with the signature of its kind (TGeraPagamentoEletronico and the
// others). The frame refers to it weakly: a feature provides it simply by defining it, and until
// then the entry point raises "Recurso não disponível nesta versão: <entry point>". The two
// entry points that open a form call kelto::CriarF_<form>(), which creates the form (owned by
// the application object, frame/Aplicacao.h) into its global instance variable and returns it.
//
// This header is also read by the host program and the tests for the names and signatures; they
// never link the frame.
#include <cstddef>
#include <iterator>
#include <string_view>

namespace kelto {
class DataSet;
class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;
class TF_Nota_Faturada;
class TF_Processar_Retorno;
class TRDprint;

namespace ui {
class Form;
}

// The kinds of routine behind the feature entry points.
using TGeraPagamentoEletronico = void (*)(TF_Enviar_Pagamento_Banco*& F_Pagamento, TF_Enviar_Pagamento_Banco_Senha& F_Senha);
using TProcessarRetorno = void (*)(TF_Processar_Retorno*& F_Retorno);
using TImprimeBoletos = void (*)(DataSet*& Titulos, TRDprint*& RDprint);
using TImprimeDuplicata = void (*)(TF_Nota_Faturada*& F_Nota);
using TCriaFormulario = ui::Form* (*)();
}  // namespace kelto

// X(entry point, routine in namespace kelto)
#define KELTO_ENTRADAS_FORMULARIO(X)                                                                                             \
    X(ex_enviar_pagamento_banco, CriarF_Enviar_Pagamento_Banco)                                                                  \
    X(ex_impressao_cheque_tovrena, CriarF_Impressao_Cheque_Tovrena)

#define KELTO_ENTRADAS_GERADOR(X)                                                                                                \
    X(ex_gera_pagamento_eletronico_bradesco, GeraPagamentoEletronicoBradesco)                                                    \
    X(ex_gera_pagamento_eletronico_bradesco_v2, GeraPagamentoEletronicoBradescoV2)                                               \
    X(ex_gera_pagamento_eletronico_safra, GeraPagamentoEletronicoSafra)                                                          \
    X(ex_gera_pagamento_eletronico_citibank, GeraPagamentoEletronicoCitiBank)                                                    \
    X(ex_gera_pagamento_eletronico_unibanco, GeraPagamentoEletronicoUnibanco)                                                    \
    X(ex_gera_pagamento_eletronico_cnab240, GeraPagamentoEletronicoCNAB240)                                                      \
    X(ex_gera_pagamento_eletronico_bradescocnab240, GeraPagamentoEletronicoBradescoCNAB240)                                      \
    X(ex_gera_pagamento_eletronico_brasil, GeraPagamentoEletronicoBrasil)                                                        \
    X(ex_gera_pagamento_eletronico_real, GeraPagamentoEletronicoReal)                                                            \
    X(ex_gera_pagamento_eletronico_itau, GeraPagamentoEletronicoItau)                                                            \
    X(ex_gera_pagamento_eletronico_santander, GeraPagamentoEletronicoSantander)                                                  \
    X(ex_gera_pagamento_eletronico_hsbc, GeraPagamentoEletronicoHSBC)

#define KELTO_ENTRADAS_RETORNO(X)                                                                                                \
    X(ex_processar_retorno_cnab240, ProcessarRetornoCNAB240)                                                                     \
    X(ex_processar_retorno_brasil, ProcessarRetornoBrasil)                                                                       \
    X(ex_processar_retorno_bradescocnab240, ProcessarRetornoBradescoCNAB240)                                                     \
    X(ex_processar_retorno_itau, ProcessarRetornoItau)                                                                           \
    X(ex_processar_retorno_santander, ProcessarRetornoSantander)                                                                 \
    X(ex_processar_retorno_hsbc, ProcessarRetornoHSBC)                                                                           \
    X(ex_processar_retorno_real, ProcessarRetornoReal)                                                                           \
    X(ex_processar_retorno_bradesco, ProcessarRetornoBradesco)                                                                   \
    X(ex_processar_retorno_unibanco, ProcessarRetornoUnibanco)                                                                   \
    X(ex_processar_retorno_safra, ProcessarRetornoSafra)

#define KELTO_ENTRADAS_BOLETO(X)                                                                                                 \
    X(ex_impressao_boleto_morvane, ImpressaoBoletoMorvane)                                                                       \
    X(ex_imprime_boletos_nota_saida_banco_do_brasil, ImprimeBoletosNotaSaidaBancoDoBrasil)                                       \
    X(ex_imprime_boletos_nota_saida_bradesco, ImprimeBoletosNotaSaidaBradesco)                                                   \
    X(ex_imprime_boletos_nota_saida_credinosp, ImprimeBoletosNotaSaidaCredinosp)                                                 \
    X(ex_imprime_boletos_nota_saida_real, ImprimeBoletosNotaSaidaReal)

#define KELTO_ENTRADAS_DUPLICATA(X)                                                                                              \
    X(ex_impressao_duplicata_quillstone, ImpressaoDuplicataQuillStone)                                                           \
    X(ex_impressao_duplicata_velmorada, ImpressaoDuplicataVelmorada)

extern "C" {
// 1 and 3 are ignored; Handle is the host's open connection (a kelto::sql::Connection*).
void DBSync(void* Ignorado1, void* Handle, void* Ignorado3);
void LibExit();

#define KELTO_DECLARA_FORMULARIO(entrada, rotina) void entrada(void* Ignorado, bool Modal);
#define KELTO_DECLARA_GERADOR(entrada, rotina)                                                                                   \
    void entrada(kelto::TF_Enviar_Pagamento_Banco*& F_Pagamento, kelto::TF_Enviar_Pagamento_Banco_Senha& F_Senha);
#define KELTO_DECLARA_RETORNO(entrada, rotina) void entrada(kelto::TF_Processar_Retorno*& F_Retorno);
#define KELTO_DECLARA_BOLETO(entrada, rotina) void entrada(kelto::DataSet*& Titulos, kelto::TRDprint*& RDprint);
#define KELTO_DECLARA_DUPLICATA(entrada, rotina) void entrada(kelto::TF_Nota_Faturada*& F_Nota);
KELTO_ENTRADAS_FORMULARIO(KELTO_DECLARA_FORMULARIO)
KELTO_ENTRADAS_GERADOR(KELTO_DECLARA_GERADOR)
KELTO_ENTRADAS_RETORNO(KELTO_DECLARA_RETORNO)
KELTO_ENTRADAS_BOLETO(KELTO_DECLARA_BOLETO)
KELTO_ENTRADAS_DUPLICATA(KELTO_DECLARA_DUPLICATA)
#undef KELTO_DECLARA_FORMULARIO
#undef KELTO_DECLARA_GERADOR
#undef KELTO_DECLARA_RETORNO
#undef KELTO_DECLARA_BOLETO
#undef KELTO_DECLARA_DUPLICATA
}

namespace kelto::frame {

enum class TipoEntrada { Ciclo, Formulario, Gerador, Retorno, Boleto, Duplicata };

struct Entrada {
    std::string_view nome;    // the exported name
    std::string_view rotina;  // the routine it forwards to ("" for the life cycle)
    TipoEntrada tipo;
};

#define KELTO_ENTRADA_FORMULARIO(e, r) Entrada{#e, #r, TipoEntrada::Formulario},
#define KELTO_ENTRADA_GERADOR(e, r) Entrada{#e, #r, TipoEntrada::Gerador},
#define KELTO_ENTRADA_RETORNO(e, r) Entrada{#e, #r, TipoEntrada::Retorno},
#define KELTO_ENTRADA_BOLETO(e, r) Entrada{#e, #r, TipoEntrada::Boleto},
#define KELTO_ENTRADA_DUPLICATA(e, r) Entrada{#e, #r, TipoEntrada::Duplicata},
// Every exported entry point, in the order of the module's table.
inline constexpr Entrada kEntradas[] = {
    Entrada{"DBSync", "", TipoEntrada::Ciclo}, Entrada{"LibExit", "", TipoEntrada::Ciclo},
    KELTO_ENTRADAS_FORMULARIO(KELTO_ENTRADA_FORMULARIO) KELTO_ENTRADAS_GERADOR(KELTO_ENTRADA_GERADOR)
        KELTO_ENTRADAS_RETORNO(KELTO_ENTRADA_RETORNO) KELTO_ENTRADAS_BOLETO(KELTO_ENTRADA_BOLETO)
            KELTO_ENTRADAS_DUPLICATA(KELTO_ENTRADA_DUPLICATA)};
#undef KELTO_ENTRADA_FORMULARIO
#undef KELTO_ENTRADA_GERADOR
#undef KELTO_ENTRADA_RETORNO
#undef KELTO_ENTRADA_BOLETO
#undef KELTO_ENTRADA_DUPLICATA

inline constexpr std::size_t kTotalEntradas = std::size(kEntradas);

}  // namespace kelto::frame
