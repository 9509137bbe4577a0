#pragma once
// What the benchmarks measure with: wall time, the median of several runs, and the process's
// peak resident memory, which Linux lets a program reset (clear_refs 5) so that one phase can be
// measured on its own.
#include <QFile>
#include <algorithm>
#include <chrono>
#include <functional>
#include <sched.h>
#include <vector>

namespace kelto::bench {

inline double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Seconds of one call of f.
inline double Cronometra(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM"); 0 when it cannot be read.
inline double StatusKiB(const char* chave)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray prefixo = QByteArray(chave) + ':';
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(prefixo)) return l.mid(prefixo.size()).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// Resets the peak to the current resident size; false where the kernel does not allow it.
inline bool ZeraPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

inline double MiB(double kib) { return kib / 1024.0; }

// Pins the process (and the children it starts) to the processor, of those it may use, where the
// probe runs quickest: on a virtual machine the host's other load slows one processor or another,
// and the module and an interpreter not alike, so that a ratio taken there tells of the
// neighbours rather than of the two programs. `dentre` gets how many it chose from; -1 where the
// processors cannot be chosen.
inline int FixaNoMaisRapido(const std::function<void()>& prova, int& dentre)
{
    cpu_set_t permitidos;
    dentre = 0;
    if (sched_getaffinity(0, sizeof permitidos, &permitidos) != 0) return -1;
    dentre = CPU_COUNT(&permitidos);
    int melhor = -1;
    double menor = 0;
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (!CPU_ISSET(c, &permitidos)) continue;
        cpu_set_t um;
        CPU_ZERO(&um);
        CPU_SET(c, &um);
        if (sched_setaffinity(0, sizeof um, &um) != 0) continue;
        prova();  // on its way there
        const double t = Cronometra(prova);
        if (melhor < 0 || t < menor) {
            melhor = c;
            menor = t;
        }
    }
    cpu_set_t um;
    CPU_ZERO(&um);
    if (melhor >= 0) CPU_SET(melhor, &um);
    if (melhor < 0 || sched_setaffinity(0, sizeof um, &um) != 0) {
        sched_setaffinity(0, sizeof permitidos, &permitidos);
        return -1;
    }
    return melhor;
}

}  // namespace kelto::bench
