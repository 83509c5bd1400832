// Music loops: {"tempo": 120, "stepsPerBeat": 2, "volume": 0.6, "tracks": [{"wave": "square",
// "volume": 0.3, "release": 0.05, "notes": "C3 - G2 - | A2 . F2 -"}, {"wave": "noise", "freq": 0,
// "notes": "x . x x"}]}. Each token of `notes` is one step: a note (C4, F#3, Bb2), "x" (a hit at the
// track's `freq`), "-" (the note before goes on) or "." (silence); "|" only helps the eye. A track
// shorter than the longest repeats, so its length must divide the loop's.
#include <cmath>
#include <sstream>

#include "engine/audio/clip.h"
#include "engine/audio/voice.h"

namespace eng::synth {
namespace {

struct Note {
    int step, steps;
    float freq;
};

// Semitones above C of a note name's letter; -1 when it is not a note letter.
int letterSemitone(char l) {
    switch (l) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

// Hz of a note name such as "C4", "F#3" or "Bb2"; 0 when the token is not one.
float noteFrequency(const std::string& tok) {
    if (tok.size() < 2) return 0;
    int semi = letterSemitone(tok[0]);
    if (semi < 0) return 0;
    size_t i = 1;
    if (tok[i] == '#' || tok[i] == 'b') {
        semi += tok[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i + 1 != tok.size() || tok[i] < '0' || tok[i] > '8') return 0;
    int midi = 12 * (tok[i] - '0' + 1) + semi;
    return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f);
}

std::vector<Note> parsePattern(RecipeReader& r, const std::string& text, float hitFreq, int& steps) {
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string tok;
    steps = 0;
    bool sounding = false;
    while (in >> tok) {
        if (tok == "|") continue;
        if (tok == "-") {
            if (!sounding)
                r.fail("notes", cat("step ", steps + 1, ": '-' holds a note, but none sounds before it"));
            ++notes.back().steps;
        } else if (tok == ".") {
            sounding = false;
        } else if (tok == "x") {
            notes.push_back({steps, 1, hitFreq});
            sounding = true;
        } else if (float f = noteFrequency(tok); f > 0) {
            notes.push_back({steps, 1, f});
            sounding = true;
        } else {
            r.fail("notes", cat("step ", steps + 1, ": '", tok, "' is not a note (C4, F#3, Bb2), x, - or ."));
        }
        ++steps;
    }
    if (steps == 0) r.fail("notes", "expected at least one step");
    return notes;
}

}  // namespace

std::vector<float> music(const Json& j, LoadContext& c) {
    constexpr float kMaxSeconds = 120;
    RecipeReader top(j, c, "");
    float tempo = top.number("tempo", 120, 20, 400);
    int perBeat = int(top.number("stepsPerBeat", 2, 1, 16));
    float gain = top.number("volume", 1, 0, 4);
    const Json* tracks = &top.parts("tracks", "track");
    top.finish();

    struct Track {
        Voice voice;
        std::vector<Note> notes;
        int steps;
    };
    std::vector<Track> list;
    int loopSteps = 0;
    for (size_t i = 0; i < tracks->size(); ++i) {
        RecipeReader r((*tracks)[i], c, "tracks[" + std::to_string(i) + "]");
        Track t;
        t.voice = readVoice(r);
        float hit = r.number("freq", 440, 0, 20000);
        const Json* n = r.raw("notes");
        if (!n || !n->is_string()) r.fail("notes", "expected the notes as a text, such as \"C4 - E4 .\"");
        t.notes = parsePattern(r, n->get<std::string>(), hit, t.steps);
        r.finish();
        loopSteps = std::max(loopSteps, t.steps);
        list.push_back(std::move(t));
    }
    for (size_t i = 0; i < list.size(); ++i)
        if (loopSteps % list[i].steps != 0) {
            c.field = "tracks[" + std::to_string(i) + "].notes";
            c.fail(cat(list[i].steps, " steps do not divide the loop of ", loopSteps, " steps"));
        }
    const float stepSeconds = 60.0f / (tempo * float(perBeat));
    const float sr = float(AudioClip::kSampleRate);
    if (float(loopSteps) * stepSeconds > kMaxSeconds) {
        c.field = "tracks";
        c.fail(
            cat("the loop would last ", float(loopSteps) * stepSeconds, " s; at most ", kMaxSeconds, " s"));
    }
    std::vector<float> out(size_t(std::lround(float(loopSteps) * stepSeconds * sr)), 0.0f);
    for (const Track& t : list)
        for (int rep = 0; rep < loopSteps / t.steps; ++rep)
            for (const Note& n : t.notes) {
                size_t at = size_t(std::lround(float(n.step + rep * t.steps) * stepSeconds * sr));
                renderNote(out, at, t.voice, float(n.steps) * stepSeconds, n.freq, n.freq, true);
            }
    finishMix(out, gain);
    return out;
}

}  // namespace eng::synth
