#!/usr/bin/env bash
# The host's windows under a real window manager (Xvfb and openbox), driven by keys as a clerk
# drives them: every form and dialog a step opens must be mapped, managed by the window manager,
# stacked above the main window and active, as the X server tells (not as Qt believes). The
# modeless payment list and the cheque form are opened and closed in turn many times, since a
# window left unmapped is a race that shows in some openings only.
#
#   janelas_wm.sh KELTO CRIAR_BANCO SAIDA
#
# KELTO_IDIOMA (pt, es, en) chooses the language; KELTO_WM_VOLTAS (30) the rounds of openings;
# KELTO_WM_FOTOS=1 keeps a screenshot of every step in SAIDA (on a failure one is always taken).
# Without Xvfb the test is skipped (exit 77); the other tools are then required.
set -uo pipefail

KELTO=$1
CRIAR=$2
SAIDA=$3
IDIOMA=${KELTO_IDIOMA:-pt}
VOLTAS=${KELTO_WM_VOLTAS:-30}
FOTOS=${KELTO_WM_FOTOS:-0}
LIMITE=150  # seconds for the whole walk; a step waits at most ESPERA
ESPERA=6

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIP: Xvfb is not installed (scripts/setup installs it): the windows are not tested under a window manager"
  exit 77
fi
for t in openbox xdotool xprop xwininfo; do
  command -v "$t" >/dev/null 2>&1 || {
    echo "FAIL: $t is not installed (scripts/setup installs it)"
    exit 1
  }
done

# Window titles and menu letters of the language (ASCII fragments: xdotool matches bytes).
case $IDIOMA in
pt)
  LISTA='Enviar Pagamento'
  CHEQUES='Impress.+o dos Cheques'
  RETORNO='Processar retorno do banco'
  SENHA='Confirme a senha'
  MENU_IMPRESSAO=i
  ;;
es)
  LISTA='Enviar Pago'
  CHEQUES='Impresi.+n de Cheques'
  RETORNO='Procesar retorno del banco'
  SENHA='Confirme la contrase'
  MENU_IMPRESSAO=i
  ;;
en)
  LISTA='Send Electronic Payment'
  CHEQUES='Cheque Printing'
  RETORNO='Process a bank return file'
  SENHA='Confirm the password'
  MENU_IMPRESSAO=p
  ;;
*)
  echo "FAIL: unknown KELTO_IDIOMA $IDIOMA"
  exit 1
  ;;
esac
LOGIN='^KELTO - [^1]'
PRINCIPAL='^KELTO - 1 - '

mkdir -p "$SAIDA"
rm -f "$SAIDA"/*.png
pasta=$(mktemp -d)
XVFB=""
OPENBOX=""
KPID=""
PRINCIPAL_ID=""

para() {  # pid: TERM, then KILL if it does not go
  local p=$1
  [[ -n $p ]] || return 0
  kill "$p" 2>/dev/null || return 0
  for _ in $(seq 30); do
    kill -0 "$p" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$p" 2>/dev/null
  wait "$p" 2>/dev/null
}
limpa() {
  para "$KPID"
  para "$OPENBOX"
  para "$XVFB"
  rm -rf "$pasta"
}
trap limpa EXIT
trap 'echo "FAIL: interrupted"; exit 1' INT TERM HUP

passo="start"
foto() { command -v import >/dev/null 2>&1 && timeout 10 import -window root "$SAIDA/$1.png" 2>/dev/null; }
n_foto=0
foto_passo() {
  ((FOTOS)) || return 0
  n_foto=$((n_foto + 1))
  foto "$(printf '%02d' "$n_foto")-$passo"
}
falha() {
  echo "FAIL at step \"$passo\": $*"
  foto "falha"
  [[ -f $SAIDA/falha.png ]] && echo "screenshot: $SAIDA/falha.png"
  echo "--- kelto's output:"
  tail -n 20 "$pasta/kelto.log" 2>/dev/null
  exit 1
}
fora_do_tempo() { ((SECONDS > LIMITE)) && falha "the walk took more than $LIMITE s"; }

# --- the X server, the window manager, the database, the host -------------------------------
exec 3>"$pasta/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$pasta/xvfb.log" 2>&1 &
XVFB=$!
exec 3>&-
for _ in $(seq 100); do
  [[ -s $pasta/display ]] && break
  sleep 0.1
done
[[ -s $pasta/display ]] || falha "Xvfb did not start: $(cat "$pasta/xvfb.log")"
export DISPLAY=":$(head -1 "$pasta/display")"
# Nothing of the user's session: own configuration, data and runtime folders.
mkdir -p "$pasta/config" "$pasta/dados/kelto" "$pasta/run"
chmod 700 "$pasta/run"
export XDG_CONFIG_HOME="$pasta/config" XDG_DATA_HOME="$pasta/dados" XDG_RUNTIME_DIR="$pasta/run"
export KELTO_SETTINGS_FILE="$pasta/config/kelto.ini" KELTO_DB="$pasta/dados/kelto/kelto.db"
export KELTO_IDIOMA="$IDIOMA" KELTO_IMPRESSORA_MATRICIAL="file:$pasta/matricial.prn"
export QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=1
unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
KELTO_DEMO_PASSWORD="wm-$$-$RANDOM$RANDOM"
export KELTO_DEMO_PASSWORD
"$CRIAR" "$KELTO_DB" >"$pasta/criar.log" 2>&1 || falha "the demo database was not created: $(cat "$pasta/criar.log")"

openbox --sm-disable >"$pasta/openbox.log" 2>&1 &
OPENBOX=$!
# up to 30 s: beside a full parallel test run the window manager can be slow to claim the screen
for _ in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$OPENBOX" 2>/dev/null || break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || falha "openbox did not start: $(cat "$pasta/openbox.log")"

# Under the sanitizers, leaks are the offscreen tests' business: at exit the X libraries' own
# caches would be reported here. Nor are strict string checks: libxkbcommon-x11 copies the
# server's names with strndup from a reply that holds no NUL, which the bound makes sound. Every
# other finding still fails the program.
[[ -n ${ASAN_OPTIONS:-} ]] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0:strict_string_checks=0"
"$KELTO" >"$pasta/kelto.log" 2>&1 &
KPID=$!

# --- what the X server says -------------------------------------------------------------------
dec() { printf '%d' "$1" 2>/dev/null; }
janelas() { xdotool search --all --pid "$KPID" --name "$1" 2>/dev/null | sort -n; }
ultima() { janelas "$1" | tail -1; }
mapa() { xwininfo -id "$1" 2>/dev/null | awk '/Map State:/ {print $3}'; }
estado_wm() { xprop -id "$1" WM_STATE 2>/dev/null | awk -F': ' '/window state/ {print $2}'; }
transiente() { dec "$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | awk '/window id/ {print $NF}')"; }
ativa() { dec "$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '{print $NF}')"; }
titulo() { xdotool getwindowname "$1" 2>/dev/null; }
pilha() {  # the managed windows, bottom to top
  local l
  for l in $(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed 's/.*#//' | tr ',' ' '); do dec "$l"; echo; done
}
acima_de() {  # w is stacked above the main window
  pilha | awk -v w="$1" -v m="$PRINCIPAL_ID" '$1 == m {vm = NR} $1 == w {vw = NR} END {exit !(vm && vw > vm)}'
}
descreve() {
  local w=$1
  [[ -n $w ]] || {
    echo "no such window"
    return
  }
  echo "window $w \"$(titulo "$w")\": $(mapa "$w"), WM_STATE $(estado_wm "$w"), transient for $(transiente "$w"), above the main window: $(acima_de "$w" && echo yes || echo no); active window: $(ativa) \"$(titulo "$(ativa)")\", stacking: $(pilha | tr '\n' ' ')"
}

# The window (title re) is in sight: viewable, in the window manager's normal state, stacked above
# the main window and active; "transiente" also wants it transient for the main window.
em_vista() {
  local re=$1 trans=${2:-} w="" fim=$((SECONDS + ESPERA))
  while ((SECONDS <= fim)); do
    w=$(ultima "$re")
    if [[ -n $w && $(mapa "$w") == IsViewable && $(estado_wm "$w") == Normal && $(ativa) == "$w" ]] &&
      acima_de "$w" && { [[ -z $trans ]] || [[ $(transiente "$w") == "$PRINCIPAL_ID" ]]; }; then
      foto_passo
      return 0
    fi
    sleep 0.05
  done
  falha "\"$re\" is not in sight: $(descreve "$w")"
}
# The active window is one of the host's, other than the main window (and than the window "antes"),
# in sight above it: a message, an input box, a file dialog. Its id goes to DIALOGO.
DIALOGO=""
mensagem_em_vista() {
  local antes=${1:-} w="" fim=$((SECONDS + ESPERA))
  while ((SECONDS <= fim)); do
    w=$(ativa)
    if [[ -n $w && $w != "$PRINCIPAL_ID" && $w != "$antes" && $(xdotool getwindowpid "$w" 2>/dev/null) == "$KPID" &&
      $(mapa "$w") == IsViewable && $(estado_wm "$w") == Normal ]] && acima_de "$w"; then
      foto_passo
      DIALOGO=$w
      return 0
    fi
    sleep 0.05
  done
  falha "no message of the host is in sight: $(descreve "$w")"
}
# No window of that title is viewable any more, and the active window is the one named (title re).
fechada() {
  local re=$1 ativa_re=$2 w fim=$((SECONDS + ESPERA)) aberta
  while ((SECONDS <= fim)); do
    aberta=""
    for w in $(janelas "$re"); do [[ $(mapa "$w") == IsViewable ]] && aberta=$w; done
    if [[ -z $aberta && $(ativa) == "$(ultima "$ativa_re")" ]]; then return 0; fi
    sleep 0.05
  done
  falha "\"$re\" did not close, or \"$ativa_re\" is not active again: $(descreve "${aberta:-$(ativa)}")"
}

# The dialog DIALOGO is gone from the screen and the main window is active again.
dialogo_fechado() {
  local fim=$((SECONDS + ESPERA))
  while ((SECONDS <= fim)); do
    [[ $(mapa "$DIALOGO") != IsViewable && $(ativa) == "$PRINCIPAL_ID" ]] && return 0
    sleep 0.05
  done
  falha "the dialog did not close, or the main window is not active again: $(descreve "$DIALOGO")"
}

n_passo=0
passo_() {
  fora_do_tempo
  n_passo=$((n_passo + 1))
  passo=$1
  echo "step $n_passo: $passo"
}
tecla() { xdotool key --delay 40 "$@"; }

# --- the walk ---------------------------------------------------------------------------------
passo_ "login window"
fim=$((SECONDS + 20))
while [[ -z $(ultima "$LOGIN") ]] || [[ $(mapa "$(ultima "$LOGIN")") != IsViewable ]]; do
  ((SECONDS > fim)) && falha "the login window did not show: $(cat "$pasta/kelto.log")"
  kill -0 "$KPID" 2>/dev/null || falha "kelto ended: $(cat "$pasta/kelto.log")"
  sleep 0.1
done
sleep 0.3
xdotool type --delay 20 "$KELTO_DEMO_PASSWORD"
tecla Return

passo_ "main window"
fim=$((SECONDS + 20))
while [[ -z $(ultima "$PRINCIPAL") ]] || [[ $(mapa "$(ultima "$PRINCIPAL")") != IsViewable ]]; do
  ((SECONDS > fim)) && falha "the main window did not show: $(descreve "$(ativa)")"
  sleep 0.1
done
PRINCIPAL_ID=$(ultima "$PRINCIPAL")
fim=$((SECONDS + ESPERA))
until [[ $(ativa) == "$PRINCIPAL_ID" ]]; do
  ((SECONDS > fim)) && falha "the main window is not active: $(descreve "$PRINCIPAL_ID")"
  sleep 0.05
done
foto_passo

abre_lista() { tecla alt+f Down Return; }          # Financeiro > the list without blocking the window
abre_lista_modal() { tecla alt+f Return; }         # Financeiro > the list
abre_cheques_financeiro() { tecla alt+f Down Down Down Return; }
abre_cheques() { tecla "alt+$MENU_IMPRESSAO" c; } # Impressao > cheques
remessa_generica() { tecla alt+r Down Down Down Down Down Return; }
volta_principal() { timeout 5 xdotool windowactivate --sync "$PRINCIPAL_ID" >/dev/null 2>&1; }

passo_ "payment list, modal"
abre_lista_modal
em_vista "$LISTA"
tecla Escape
fechada "$LISTA" "$PRINCIPAL"

passo_ "payment list without blocking the window"
abre_lista
em_vista "$LISTA" transiente
passo_ "payment 301 selected in the list"
tecla Down Down Down
passo_ "back to the main window: the list stays above it"
volta_principal
fim=$((SECONDS + ESPERA))
until [[ $(ativa) == "$PRINCIPAL_ID" ]] && acima_de "$(ultima "$LISTA")" && [[ $(mapa "$(ultima "$LISTA")") == IsViewable ]]; do
  ((SECONDS > fim)) && falha "the list is not above the main window once the main window is active: $(descreve "$(ultima "$LISTA")")"
  sleep 0.05
done
passo_ "Remessa CNAB 240 on the open list: the password dialog"
remessa_generica
em_vista "$SENHA"
tecla Escape
fechada "$SENHA" "$LISTA"
passo_ "list closed"
tecla Escape
fechada "$LISTA" "$PRINCIPAL"

passo_ "Remessa with no list open: the list opens and a message asks to choose"
remessa_generica
mensagem_em_vista
tecla Return
em_vista "$LISTA" transiente

tecla Escape
fechada "$LISTA" "$PRINCIPAL"

for vez in 1 2; do
  passo_ "cheque form ($vez)"
  abre_cheques
  em_vista "$CHEQUES" transiente
  tecla Escape
  fechada "$CHEQUES" "$PRINCIPAL"
done

passo_ "return form"
tecla alt+e Return
em_vista "$RETORNO"
tecla Escape
fechada "$RETORNO" "$PRINCIPAL"

passo_ "a reader's item: the file dialog"
tecla alt+e Down Return  # the first reader, below the return form's item
mensagem_em_vista
tecla Escape
dialogo_fechado

passo_ "a boleto printer's item: the first number, then the cancel's message"
tecla "alt+$MENU_IMPRESSAO" Down Return  # Banco do Brasil's boletos
mensagem_em_vista
tecla Escape
mensagem_em_vista "$DIALOGO"
tecla Return
dialogo_fechado

# Opened and closed in turn: after a closed list, after a modal list, after a cheque form.
for ((vez = 1; vez <= VOLTAS; vez++)); do
  passo_ "round $vez: payment list without blocking the window"
  abre_lista
  em_vista "$LISTA" transiente
  tecla Escape
  fechada "$LISTA" "$PRINCIPAL"
  if ((vez % 3 == 0)); then
    passo_ "round $vez: cheque form"
    abre_cheques_financeiro
    em_vista "$CHEQUES" transiente
    tecla Escape
    fechada "$CHEQUES" "$PRINCIPAL"
  fi
  if ((vez % 5 == 0)); then
    passo_ "round $vez: payment list, modal"
    abre_lista_modal
    em_vista "$LISTA"
    tecla Escape
    fechada "$LISTA" "$PRINCIPAL"
  fi
done

passo_ "exit"
tecla alt+f
sleep 0.2
tecla Up Return  # the last item: Sair / Salir / Exit
fim=$((SECONDS + 10))
while kill -0 "$KPID" 2>/dev/null; do
  ((SECONDS > fim)) && falha "kelto did not end on its menu's exit"
  sleep 0.1
done
wait "$KPID"
rc=$?
KPID=""
((rc == 0)) || falha "kelto ended with code $rc: $(tail -n 20 "$pasta/kelto.log")"
echo "OK: $n_passo steps in ${SECONDS} s, every window in sight above the main window"
