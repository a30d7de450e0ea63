/*
 * Parses the zr90-sim command line into SimulatorOptions and turns each problem into a one-line
 * error instead of a partial result. parseSimulatorOptions walks the arguments once after the
 * device word, taking each value either after '=' or from the next argument. It hands --input and
 * --power values to applyInputOption and applyPowerOption, which build SignalSource values and
 * store them in the LAN signals. Every number goes through parseNumber, which accepts a value only
 * when the whole text is one finite number.
 */
#include "simulator/SimulatorOptions.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace zr90 {

namespace {

// Always returns at least one part and keeps empty parts: "a::b" gives "a", "", "b", and an empty
// string gives one empty part, so callers may read parts[0] without a check.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = s.find(sep);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        s.remove_prefix(at + 1);
    }
}

// std::from_chars must consume the whole text, so trailing characters, a leading space or a
// leading '+' are refused. For doubles the finiteness check also refuses "inf" and "nan", which
// from_chars would accept.
template <typename T> std::optional<T> parseNumber(std::string_view s) {
    T v{};
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    if (s.empty() || ec != std::errc{} || ptr != end)
        return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v))
            return std::nullopt;
    }
    return v;
}

// Physical inputs are numbered 1..64, the same range inputOfPair produces from a set-up record.
std::optional<int> parseInput(std::string_view s) {
    auto k = parseNumber<int>(s);
    if (!k || *k < 1 || *k > kDeviceInputs)
        return std::nullopt;
    return k;
}

std::string badInput(std::string_view s) {
    return "input \"" + std::string(s) + "\" is not a number 1.." + std::to_string(kDeviceInputs);
}

} // namespace

std::string applyInputOption(std::string_view value, InputSignals& signals) {
    const auto eq = value.find('=');
    if (eq == std::string_view::npos)
        return "--input wants K=KIND:..., got \"" + std::string(value) + "\"";
    auto input = parseInput(value.substr(0, eq));
    if (!input)
        return badInput(value.substr(0, eq));
    // The kind and its numbers are split on ':': "3=sine:50:0.5" gives the parts sine, 50 and 0.5.
    const auto parts = split(value.substr(eq + 1), ':');
    const std::string_view kind = parts[0];
    std::vector<double> numbers;
    // least and most count the numbers after the kind; parts is never empty, so parts.size() - 1
    // cannot wrap. Numbers are appended in order, and one non-number refuses the whole option.
    auto numbersFrom = [&](std::size_t least, std::size_t most) -> bool {
        if (parts.size() - 1 < least || parts.size() - 1 > most)
            return false;
        for (std::size_t k = 1; k < parts.size(); ++k) {
            auto v = parseNumber<double>(parts[k]);
            if (!v)
                return false;
            numbers.push_back(*v);
        }
        return true;
    };
    const std::string bad = "bad --input \"" + std::string(value) + "\": ";

    SignalSource source;
    if (kind == "sine") {
        if (!numbersFrom(2, 4))
            return bad + "sine wants FREQ:AMP[:OFFSET[:PHASE_DEG]]";
        // A missing offset and phase default to 0: "sine:50:0.5" becomes sine(50, 0.5, 0, 0).
        numbers.resize(4, 0.0);
        source = SignalSource::sine(numbers[0], numbers[1], numbers[2], numbers[3]);
    } else if (kind == "const") {
        if (!numbersFrom(1, 1))
            return bad + "const wants V";
        source = SignalSource::constant(numbers[0]);
    } else if (kind == "noise") {
        std::optional<std::uint64_t> seed;
        std::optional<double> amp;
        // Exactly two values must follow the kind; any other count leaves both empty and falls
        // into the message below.
        if (parts.size() == 3) {
            amp = parseNumber<double>(parts[1]);
            seed = parseNumber<std::uint64_t>(parts[2]);
        }
        if (!amp || !seed)
            return bad + "noise wants AMP:SEED (SEED a whole number)";
        source = SignalSource::noise(*amp, *seed);
    } else if (kind == "index") {
        // Starts at 0 so that a bare "index" is valid; with one value it is replaced by the parse,
        // which may fail.
        std::optional<std::uint64_t> offset = 0;
        if (parts.size() == 2)
            offset = parseNumber<std::uint64_t>(parts[1]);
        if (parts.size() > 2 || !offset)
            return bad + "index wants [OFFSET] (a whole number)";
        source = SignalSource::index(*offset);
    } else {
        return bad + "the kind is not sine, const, noise or index";
    }
    // Reached only when the whole value has parsed, so a refused option leaves signals unchanged.
    signals.set(*input, source);
    return {};
}

std::string applyPowerOption(std::string_view value, InputSignals& signals) {
    const std::string bad = "bad --power \"" + std::string(value) + "\": ";
    const auto parts = split(value, ':');
    // The two inputs stay joined by a comma inside the first colon part, so "3,4:30:1:0.5" has
    // exactly four parts.
    if (parts.size() != 4)
        return bad + "it wants K1,K2:PHASE_DEG:UAMP:IAMP";
    const auto inputs = split(parts[0], ',');
    if (inputs.size() != 2)
        return bad + "it wants two inputs K1,K2";
    auto u = parseInput(inputs[0]);
    auto i = parseInput(inputs[1]);
    if (!u)
        return bad + badInput(inputs[0]);
    if (!i)
        return bad + badInput(inputs[1]);
    if (*u == *i)
        return bad + "voltage and current need two different inputs";
    auto phase = parseNumber<double>(parts[1]);
    auto uAmp = parseNumber<double>(parts[2]);
    auto iAmp = parseNumber<double>(parts[3]);
    if (!phase || !uAmp || !iAmp)
        return bad + "PHASE_DEG, UAMP and IAMP must be numbers";
    // Nothing is stored until every field has parsed.
    auto [voltage, current] = powerPair(*phase, *uAmp, *iAmp);
    signals.set(*u, voltage);
    signals.set(*i, current);
    return {};
}

SimulatorOptionsResult parseSimulatorOptions(std::span<const std::string> args) {
    SimulatorOptions o;
    auto fail = [](std::string why) {
        return SimulatorOptionsResult{std::nullopt, std::move(why)};
    };
    if (args.empty())
        return fail("no device given: lan or meter");

    // The device word must come first; a help word there returns the default options, whose mode
    // is Help.
    const std::string_view mode = args[0];
    if (mode == "--help" || mode == "-h" || mode == "help")
        return {o, {}};
    if (mode == "lan")
        o.mode = SimulatorOptions::Mode::Lan;
    else if (mode == "meter")
        o.mode = SimulatorOptions::Mode::Meter;
    else
        return fail("unknown device \"" + std::string(mode) + "\": lan or meter");
    const bool lan = o.mode == SimulatorOptions::Mode::Lan;

    for (std::size_t k = 1; k < args.size(); ++k) {
        std::string_view name = args[k];
        std::optional<std::string_view> inlineValue;
        // Only names that start with "--" are split at the first '=', so "--reply=a=b" carries the
        // value "a=b", while "-h=1" stays whole and is reported as unknown.
        if (const auto eq = name.find('=');
            name.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        bool valueMissing = false;
        // Returns the inline value if there is one. Otherwise it consumes the next argument by
        // advancing k, so that argument is never read as an option. At the end of the list it
        // marks the value as missing.
        auto value = [&]() -> std::string_view {
            if (inlineValue)
                return *inlineValue;
            if (k + 1 < args.size())
                return args[++k];
            valueMissing = true;
            return {};
        };
        auto count = [&](std::string_view v) { return parseNumber<std::uint64_t>(v); };
        // A flag given as "--name=value" is refused, and a flag never consumes the next argument.
        auto flag = [&](bool& target) {
            if (inlineValue)
                return false;
            target = true;
            return true;
        };
        std::string error;

        // --help after the device word ends parsing at once and ignores later arguments; earlier
        // arguments have already been checked.
        if (name == "--help" || name == "-h") {
            o.mode = SimulatorOptions::Mode::Help;
            return {o, {}};
        } else if (name == "--verbose") {
            if (!flag(o.verbose))
                error = "--verbose takes no value";
        } else if (name == "--exit-on-stdin-eof") {
            if (!flag(o.exitOnStdinEof))
                error = "--exit-on-stdin-eof takes no value";
        } else if (lan && name == "--host") {
            o.lan.host = std::string(value());
            if (o.lan.host.empty())
                error = "--host wants an address";
        } else if (lan && name == "--port") {
            auto p = parseNumber<int>(value());
            if (!p || *p < 0 || *p > 65535)
                error = "--port wants a number 0..65535";
            else
                o.lan.port = *p;
        } else if (lan && name == "--fast") {
            if (!flag(o.lan.fast))
                error = "--fast takes no value";
        } else if (lan && name == "--input") {
            error = applyInputOption(value(), o.lan.signals);
        } else if (lan && name == "--power") {
            error = applyPowerOption(value(), o.lan.signals);
        } else if (lan && name == "--drop-frame") {
            // Repeating --drop-frame adds more frame numbers; a number given twice is kept once by
            // the set.
            if (auto n = count(value()))
                o.lan.dropFrames.insert(*n);
            else
                error = "--drop-frame wants a frame number (0-based)";
        } else if (lan && name == "--stop-after-lines") {
            // The assignment tests has_value() and not the count, so 0 is accepted; an unparsable
            // value leaves the option empty and reports the error.
            if (!(o.lan.stopAfterLines = count(value())))
                error = "--stop-after-lines wants a number of lines";
        } else if (lan && name == "--close-after-lines") {
            if (!(o.lan.closeAfterLines = count(value())))
                error = "--close-after-lines wants a number of lines";
        } else if (lan && name == "--stream-before-setup") {
            if (!flag(o.lan.streamBeforeSetup))
                error = "--stream-before-setup takes no value";
        } else if (!lan && name == "--reply") {
            o.meter.reply = std::string(value());
            // The reply may be empty but must hold no CR or LF.
            if (o.meter.reply.find_first_of("\r\n") != std::string::npos)
                error = "--reply must be one line (the meter ends it with CR)";
        } else if (!lan && name == "--silent") {
            if (!flag(o.meter.silent))
                error = "--silent takes no value";
        } else if (!lan && name == "--delay-ms") {
            auto d = parseNumber<int>(value());
            if (!d || *d < 0)
                error = "--delay-ms wants a number of milliseconds";
            else
                o.meter.delayMs = *d;
        } else if (!lan && name == "--link") {
            o.meter.link = std::string(value());
            if (o.meter.link.empty())
                error = "--link wants a path";
        } else {
            // The message quotes the argument as given, inline value included.
            error = "unknown option \"" + std::string(args[k]) + "\" for " + std::string(mode);
        }
        // A missing value outranks the option's own complaint: "--port" as the last argument
        // reports "--port wants a value" and not the range message.
        if (valueMissing)
            return fail(std::string(name) + " wants a value");
        if (!error.empty())
            return fail(error);
    }
    return {o, {}};
}

// The usage text printed for --help, also handed to answerInfoRequest in main.
std::string simulatorUsage() {
    return R"(usage: zr90-sim lan [options]     a ZR90 measurement system on the LAN (TCP server)
       zr90-sim meter [options]   a serial meter on a pseudo-terminal
       zr90-sim --help

common options:
  --verbose                 log what the device does to standard error
  --exit-on-stdin-eof       end when standard input is closed

lan: prints the port number as its first line, serves one client at a time, reads the set-up
record line (R8 or R9) and streams lines of frames (1024 div (4n+3) frames, CR LF) at the set
sampling frequency; with m > 0 it stops after m samples and stays connected.
  --host ADDR               address to listen on (default 127.0.0.1)
  --port P                  TCP port (default 0: a free port)
  --fast                    send as fast as the client reads instead of at the sampling rate
  --input K=sine:FREQ:AMP[:OFFSET[:PHASE_DEG]]
  --input K=const:V
  --input K=noise:AMP:SEED
  --input K=index[:OFFSET]  raw = (sample number + OFFSET) mod 65536
                            signal of physical input K (1..64) in device units: raw 0..65535 is
                            -1.0..+1.00003; inputs not given carry a slow sine of their own
  --power K1,K2:PHASE_DEG:UAMP:IAMP
                            50 Hz voltage on K1 and current on K2 lagging by PHASE_DEG
  --drop-frame N            never send frame N (0-based, after each set-up); its counter value
                            is used up (may be repeated)
  --stop-after-lines N      fall silent after N lines, keep the connection
  --close-after-lines N     close the connection after N lines
  --stream-before-setup     stream the default set-up (R8, 436 Hz, 16 channels) at once; a set-up
                            line that arrives later is read and ignored

meter: prints the pseudo-terminal's path as its first line and answers each query " ?DAT &"
with the reply line and CR.
  --reply TEXT              the reply (default "V 1.25 -3.5 00")
  --silent                  never answer
  --delay-ms N              answer N milliseconds after the query
  --link PATH               also make PATH a symbolic link to the pseudo-terminal
)";
}

} // namespace zr90
