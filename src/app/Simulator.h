#pragma once
// `ironpulse simulate`: plays the real gym (its scenes, components and tables) headless on
// the manual clock under a simple player model and reports when each exercise is bought,
// each group completed and each body stage reached, with the coin curve. For tuning: with a
// configuration document it plays the same model on the document's tables side by side.
//
// The player: starts right after the first start (the boy, 1200 coins, the tutorial skipped),
// taps the client at a steady rate, and whenever it can afford it buys the cheapest useful
// purchase of the open group: a speed or weight upgrade of a type it trains that is below the
// group's top (selecting that type's exercise first), or the next exercise of the list; an
// upgrade wins a tie. Water is bought when the client stops training for the lack of it.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "data/RemoteDocument.h"

namespace ironpulse {

struct SimulateOptions {
    double tapsPerSecond = 3;
    double hours = 1;
    std::string outDir = "simulation";
    std::string configFile;  // a remote configuration document to compare with the built-in tables
};

struct SimulationEvent {
    double seconds;
    std::string what;
};

struct SimulationSample {
    double seconds;
    double coins;            // the balance
    double incomePerSecond;  // what the income tick pays per second while training
    double earned;           // coins earned so far (balance plus everything spent, less the start)
    int bodyStage;
    int lvArm, lvLeg, lvBody;
};

struct SimulationRun {
    std::string label;
    std::vector<SimulationEvent> events;
    std::vector<SimulationSample> samples;
    std::vector<std::string> tableNotes;  // the game's own lines about tables it rejected
    double wallSeconds = 0;
    bool ok = false;
    std::string error;
};

// Plays options.hours of the gym; `document` serves the tables (nullptr: the built-in ones).
SimulationRun Simulate(const SimulateOptions& options, std::shared_ptr<const RemoteDocument> document,
                       std::string label);

// Writes the run as CSV (one row per 10 s of play).
bool WriteSimulationCsv(const SimulationRun& run, const std::string& path, std::string& error);
// Writes an SVG plot of coins and income over time, one pair of curves per run.
bool WriteSimulationSvg(const std::vector<const SimulationRun*>& runs, const std::string& path, std::string& error);

// The command: runs, prints the report, writes DIR/simulation.csv (and simulation-config.csv)
// and DIR/simulation.svg. Exit status 0, 1 when a run failed, 2 for a bad option or file.
int RunSimulate(const SimulateOptions& options, std::ostream& out);

}  // namespace ironpulse
