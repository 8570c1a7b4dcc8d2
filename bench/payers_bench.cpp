// Reading a large Payer List file, whole and with a bad sector near its
// start: the damaged read takes about as long as the whole one, not longer
// with every record past the damage.
// Run: scripts/bench.sh --benchmark_filter=PayerList (or build-bench/bench/payers_bench).
// Every benchmark fails when its run does not produce what it measures.
#include "payers/OrdinaryListDamage.h"
#include "payers/PayerListFile.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// Ordinary payers, every field full and accented letters; 115,000 of them
// make a file of about 55 MB.
QByteArray payerListOf(int payers)
{
    PayerMap map;
    for (int n = 1; n <= payers; ++n)
        map.emplace(ordinary_list::keyOf(0, n), ordinary_list::payerOf(0, n));
    return WritePayerList(map);
}

enum class Kept { Whole, BadSector };

void PayerListRead(benchmark::State& state, Kept kept)
{
    const int payers = int(state.range(0));
    QByteArray bytes = payerListOf(payers);
    if (kept == Kept::BadSector) {
        QRandomGenerator random(91);
        for (qsizetype at = 4096; at < 4096 + 4096; ++at)
            bytes[at] = char(random.bounded(256));
    }
    int carried = 0;
    PayerListCounts counts;
    PayerListBytes end = PayerListBytes::Whole;
    for (auto _ : state) {
        carried = 0;
        end = ReadPayerListBytes(
            bytes, [&carried](const QString&, CPayers) { ++carried; }, &counts);
    }
    // Whole, every payer; with the sector, every payer but the few records
    // its 4096 bytes touch, counted as left.
    const bool read = kept == Kept::Whole ? end == PayerListBytes::Whole && carried == payers
                                          : end == PayerListBytes::Damaged && carried + counts.recordsLeft == payers
            && counts.recordsLeft > 0 && counts.recordsLeft <= 12;
    if (!read) {
        const std::string why = QStringLiteral("read %1 payers of %2 and %3 left from %4 bytes (end %5)")
                                    .arg(carried)
                                    .arg(payers)
                                    .arg(counts.recordsLeft)
                                    .arg(bytes.size())
                                    .arg(int(end))
                                    .toStdString();
        state.SkipWithError(why.c_str());
        return;
    }
    state.counters["file_bytes"] = double(bytes.size());
    state.counters["payers"] = double(carried);
    state.SetComplexityN(payers);
}

} // namespace

BENCHMARK_CAPTURE(PayerListRead, whole, Kept::Whole)
    ->Arg(1000)
    ->Arg(115000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(PayerListRead, bad_sector, Kept::BadSector)
    ->Arg(1000)
    ->Arg(115000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
