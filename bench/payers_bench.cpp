// Reading a large Payer List file, whole and with a bad sector near its
// start: the damaged read takes about as long as the whole one, not longer
// with every record past the damage.
// Run: scripts/bench.sh --benchmark_filter=PayerList (or build-bench/bench/payers_bench).
// Every benchmark fails when its run does not produce what it measures.
#include "payers/PayerListFile.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// Payers with every field full and accented letters; 115,000 of them make
// a file of about 55 MB.
QByteArray payerListOf(int payers)
{
    PayerMap map;
    for (int n = 1; n <= payers; ++n) {
        CPayers p;
        const QString abn = QStringLiteral("1%1").arg(n, 10, 10, QLatin1Char('0'));
        p.ref = QStringLiteral("PAY-%1").arg(n, 6, 10, QLatin1Char('0'));
        p.name = QStringLiteral("\u00c9tablissements M\u00fcller & S\u00f8n %1 Pty Ltd").arg(n);
        p.tradingName = QStringLiteral("Caf\u00e9 Zo\u00eb %1").arg(n);
        p.abn = abn;
        p.branch = QStringLiteral("001");
        p.address1 = QStringLiteral("Level %1, 123 \u014ccean Parade").arg(n % 40 + 1);
        p.address2 = QStringLiteral("Suite \u00d1 4");
        p.suburb = QStringLiteral("Mooloolaba Beach");
        p.state = QStringLiteral("QLD");
        p.postcode = QStringLiteral("4557");
        p.country = QStringLiteral("AUSTRALIA");
        p.contact = QStringLiteral("Zo\u00eb \u00c5ngstr\u00f6m-N\u00fa\u00f1ez");
        p.phone = QStringLiteral("07 5444 1234");
        p.fax = QStringLiteral("07 5444 5678");
        p.date = 1561939200 + qint64(n) * 86400;
        map.emplace(abn + p.branch, p);
    }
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
    int left = -1;
    PayerListBytes end = PayerListBytes::Whole;
    for (auto _ : state) {
        carried = 0;
        end = ReadPayerListBytes(
            bytes, [&carried](const QString&, CPayers) { ++carried; }, &left);
    }
    // Whole, every payer; with the sector, every payer but the few records
    // its 4096 bytes touch, counted as left.
    const bool read = kept == Kept::Whole
        ? end == PayerListBytes::Whole && carried == payers
        : end == PayerListBytes::Damaged && carried + left == payers && left > 0 && left <= 12;
    if (!read) {
        const std::string why = QStringLiteral("read %1 payers of %2 and %3 left from %4 bytes (end %5)")
                                    .arg(carried)
                                    .arg(payers)
                                    .arg(left)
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
