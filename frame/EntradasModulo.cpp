// The exported entry points. Each one forwards to its feature's routine, referred to weakly so
// that the frame links before the feature exists; an entry point whose routine is not linked in
// raises a clear error instead of doing nothing.
#include "frame/EntradasModulo.h"

#include "frame/U_Library.h"
#include "platform/core/Excecoes.h"
#include "shared/U_Datamodule_Library.h"

#include <type_traits>

// Default visibility puts the symbol in the shared object's dynamic table, where dlsym can find it
// by name.
#define KELTO_EXPORTA __attribute__((visibility("default")))

namespace kelto {
// Each list macro calls X once per entry. These X declare each routine in namespace kelto as weak.
// If no unit defines the routine, its address is null at run time instead of causing a link error.
// A normal definition elsewhere takes its place.
#define KELTO_FRACA_FORMULARIO(e, r) ui::Form* r() __attribute__((weak));
// The parameters must match TGeraPagamentoEletronico exactly, which the static_asserts below
// check.
#define KELTO_FRACA_GERADOR(e, r)                                                                                                \
    void r(TF_Enviar_Pagamento_Banco*& F_Pagamento, TF_Enviar_Pagamento_Banco_Senha& F_Senha) __attribute__((weak));
#define KELTO_FRACA_RETORNO(e, r) void r(TF_Processar_Retorno*& F_Retorno) __attribute__((weak));
#define KELTO_FRACA_BOLETO(e, r) void r(DataSet*& Titulos, TRDprint*& RDprint) __attribute__((weak));
#define KELTO_FRACA_DUPLICATA(e, r) void r(TF_Nota_Faturada*& F_Nota) __attribute__((weak));
// Declares every routine of the five lists, one weak declaration per entry.
KELTO_ENTRADAS_FORMULARIO(KELTO_FRACA_FORMULARIO)
KELTO_ENTRADAS_GERADOR(KELTO_FRACA_GERADOR)
KELTO_ENTRADAS_RETORNO(KELTO_FRACA_RETORNO)
KELTO_ENTRADAS_BOLETO(KELTO_FRACA_BOLETO)
KELTO_ENTRADAS_DUPLICATA(KELTO_FRACA_DUPLICATA)

// A feature's routine must have exactly its kind's signature, or it would not replace the weak one.
#define KELTO_CONFERE_FORMULARIO(e, r) static_assert(std::is_same_v<decltype(&r), TCriaFormulario>);
#define KELTO_CONFERE_GERADOR(e, r) static_assert(std::is_same_v<decltype(&r), TGeraPagamentoEletronico>);
#define KELTO_CONFERE_RETORNO(e, r) static_assert(std::is_same_v<decltype(&r), TProcessarRetorno>);
#define KELTO_CONFERE_BOLETO(e, r) static_assert(std::is_same_v<decltype(&r), TImprimeBoletos>);
#define KELTO_CONFERE_DUPLICATA(e, r) static_assert(std::is_same_v<decltype(&r), TImprimeDuplicata>);
KELTO_ENTRADAS_FORMULARIO(KELTO_CONFERE_FORMULARIO)
KELTO_ENTRADAS_GERADOR(KELTO_CONFERE_GERADOR)
KELTO_ENTRADAS_RETORNO(KELTO_CONFERE_RETORNO)
KELTO_ENTRADAS_BOLETO(KELTO_CONFERE_BOLETO)
KELTO_ENTRADAS_DUPLICATA(KELTO_CONFERE_DUPLICATA)
}  // namespace kelto

namespace kelto::frame {

// Always throws, naming the exported entry point rather than the routine. Every feature entry
// point calls it before using its routine, so a null routine is never called.
void RecursoNaoDisponivel(const char* entrada)
{
    throw kelto::Exception(Traduz("Recurso não disponível nesta versão: %1").arg(QString::fromLatin1(entrada)));
}

// Collects the exported names whose routine resolved to null, in list order. The result is empty
// when every feature is linked in.
QStringList entradasNaoDisponiveis()
{
    QStringList r;
// For a weak symbol that no unit defines, taking its address gives nullptr; #e turns the entry
// point into its name.
#define KELTO_LISTA_AUSENTE(e, rotina)                                                                                           \
    if (::kelto::rotina == nullptr) r << QStringLiteral(#e);
    KELTO_ENTRADAS_FORMULARIO(KELTO_LISTA_AUSENTE)
    KELTO_ENTRADAS_GERADOR(KELTO_LISTA_AUSENTE)
    KELTO_ENTRADAS_RETORNO(KELTO_LISTA_AUSENTE)
    KELTO_ENTRADAS_BOLETO(KELTO_LISTA_AUSENTE)
    KELTO_ENTRADAS_DUPLICATA(KELTO_LISTA_AUSENTE)
#undef KELTO_LISTA_AUSENTE
    return r;
}

}  // namespace kelto::frame

extern "C" {

// extern "C" keeps the exported names unmangled, so they match what the host looks up. Only Handle
// is passed on; the first and third arguments are dropped.
KELTO_EXPORTA void DBSync(void* /*Ignorado1*/, void* Handle, void* /*Ignorado3*/) { kelto::frame::DBSync(Handle); }

KELTO_EXPORTA void LibExit() { kelto::frame::LibExit(); }

// The routine creates the form, and LibShowForm shows it as modal or modeless according to Modal.
// If the routine is missing, RecursoNaoDisponivel throws first, so the call after it is not
// reached.
#define KELTO_DEFINE_FORMULARIO(e, r)                                                                                            \
    KELTO_EXPORTA void e(void* /*Ignorado*/, bool Modal)                                                                         \
    {                                                                                                                            \
        if (::kelto::r == nullptr) kelto::frame::RecursoNaoDisponivel(#e);                                                       \
        kelto::frame::LibShowForm(::kelto::r(), Modal);                                                                          \
    }
// The arguments are passed on as references, so the routine works on the host's own variables and
// can replace the pointer the host holds.
#define KELTO_DEFINE_GERADOR(e, r)                                                                                               \
    KELTO_EXPORTA void e(kelto::TF_Enviar_Pagamento_Banco*& F_Pagamento, kelto::TF_Enviar_Pagamento_Banco_Senha& F_Senha)        \
    {                                                                                                                            \
        if (::kelto::r == nullptr) kelto::frame::RecursoNaoDisponivel(#e);                                                       \
        ::kelto::r(F_Pagamento, F_Senha);                                                                                        \
    }
// Same pattern for return-file processing: check the routine, then pass the host's reference
// through unchanged.
#define KELTO_DEFINE_RETORNO(e, r)                                                                                               \
    KELTO_EXPORTA void e(kelto::TF_Processar_Retorno*& F_Retorno)                                                                \
    {                                                                                                                            \
        if (::kelto::r == nullptr) kelto::frame::RecursoNaoDisponivel(#e);                                                       \
        ::kelto::r(F_Retorno);                                                                                                   \
    }
// Same pattern for printing boletos: both references go to the routine unchanged.
#define KELTO_DEFINE_BOLETO(e, r)                                                                                                \
    KELTO_EXPORTA void e(kelto::DataSet*& Titulos, kelto::TRDprint*& RDprint)                                                    \
    {                                                                                                                            \
        if (::kelto::r == nullptr) kelto::frame::RecursoNaoDisponivel(#e);                                                       \
        ::kelto::r(Titulos, RDprint);                                                                                            \
    }
// Same pattern for printing a duplicata from the host's form reference.
#define KELTO_DEFINE_DUPLICATA(e, r)                                                                                             \
    KELTO_EXPORTA void e(kelto::TF_Nota_Faturada*& F_Nota)                                                                       \
    {                                                                                                                            \
        if (::kelto::r == nullptr) kelto::frame::RecursoNaoDisponivel(#e);                                                       \
        ::kelto::r(F_Nota);                                                                                                      \
    }
// Defines one exported function per list entry. The names come from the same lists as the header's
// declarations and kEntradas, so the three always agree.
KELTO_ENTRADAS_FORMULARIO(KELTO_DEFINE_FORMULARIO)
KELTO_ENTRADAS_GERADOR(KELTO_DEFINE_GERADOR)
KELTO_ENTRADAS_RETORNO(KELTO_DEFINE_RETORNO)
KELTO_ENTRADAS_BOLETO(KELTO_DEFINE_BOLETO)
KELTO_ENTRADAS_DUPLICATA(KELTO_DEFINE_DUPLICATA)

}  // extern "C"
