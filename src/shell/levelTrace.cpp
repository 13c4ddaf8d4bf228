/*
 * Writes the state of a level at one frame as a single JSON object on one line, without a line
 * end. levelTrace writes the plain values first and then one array per kind of object, in
 * container order, through the helper objects(). jsonLine gathers the text and keeps one flag
 * telling whether the next token needs a comma, so the calls have to follow the nesting of the
 * JSON, with each open matched by a close.
 */
#include "shell/levelTrace.h"

#include "content/niveau.h"
#include "platform/ressource.h"

#include <charconv>
#include <cmath>

namespace {

// Writes JSON tokens in order, putting the commas between values.
class jsonLine {
public:
    std::string text;

    jsonLine& key(const char* name)
    {
        separate();
        text += '"';
        text += name;
        text += "\":";
        // The value after the colon must not get a comma of its own.
        m_needComma = false;
        return *this;
    }
    jsonLine& value(float v)
    {
        separate();
        // JSON has no way to write infinity or NaN, so these become null. For other values
        // to_chars gives the shortest text that reads back as the same float, whatever the locale:
        // 0.1f becomes 0.1.
        if (std::isfinite(v)) {
            char buffer[64];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
            text.append(buffer, result.ptr);
        } else {
            text += "null";
        }
        return *this;
    }
    jsonLine& value(long v)
    {
        separate();
        text += std::to_string(v);
        return *this;
    }
    // Without this overload an int would convert equally well to float, long or bool, and the call
    // would not compile.
    jsonLine& value(int v) { return value(long(v)); }
    // Names of the game's own (letters and digits only, nothing to escape).
    jsonLine& value(const char* name)
    {
        separate();
        text += '"';
        text += name;
        text += '"';
        return *this;
    }
    jsonLine& value(bool v)
    {
        separate();
        text += v ? "true" : "false";
        return *this;
    }
    jsonLine& open(char bracket)
    {
        separate();
        text += bracket;
        m_needComma = false;
        return *this;
    }
    // Does not call separate(), so no comma comes before the bracket, but one is due after it.
    // open, value(1), value(2), close gives [1,2], and an empty container gives [].
    jsonLine& close(char bracket)
    {
        text += bracket;
        m_needComma = true;
        return *this;
    }
    template <class T>
    jsonLine& field(const char* name, T v)
    {
        key(name);
        return value(v);
    }

private:
    void separate()
    {
        if (m_needComma)
            text += ',';
        m_needComma = true;
    }
    bool m_needComma = false;
};

// One array of objects, one object per element, its fields written by f.
template <class Container, class Fields>
void objects(jsonLine& j, const char* name, const Container& container, Fields f)
{
    j.key(name).open('[');
    for (const auto& element : container) {
        j.open('{');
        // f writes to the same jsonLine through its capture, and must close whatever it opens
        // before it returns.
        f(element);
        j.close('}');
    }
    j.close(']');
}

} // namespace

std::string levelTrace(const level& l, long frame)
{
    jsonLine j;
    j.open('{');
    // frame is the number given by the caller, frameCount the level's own counter.
    j.field("frame", frame).field("frameCount", l.frameCount);
    j.field("finished", l.finished).field("restart", l.restart).field("quit", l.quit);
    j.field("currentHero", l.currentHero).field("heroCount", l.heroCount);
    j.key("camera").open('[').value(l.cameraX).value(l.cameraY).close(']');
    objects(j, "heroes", l.heroes, [&](const hero& h) {
        j.field("x", h.x).field("y", h.y).field("vx", h.vx).field("vy", h.vy);
        j.field("life", h.life).field("facingLeft", h.facingLeft);
    });
    objects(j, "movingBlocks", l.movingBlocks, [&](const movingBlock& m) {
        j.field("x", m.x).field("y", m.y).field("vx", m.vx).field("vy", m.vy);
    });
    objects(j, "fallingBlocks", l.fallingBlocks, [&](const fallingBlock& f) {
        j.field("y", f.y).field("vy", f.vy).field("shakeTimer", f.shakeTimer);
    });
    objects(j, "movableBlocks", l.movableBlocks, [&](const movableBlock& b) {
        j.field("x", b.x).field("y", b.y).field("vx", b.vx).field("vy", b.vy);
    });
    objects(j, "glasses", l.glasses, [&](const glass& g) {
        j.field("x", g.x).field("y", g.y).field("vx", g.vx).field("vy", g.vy).field("sizeY", g.sizeY);
    });
    objects(j, "creepers", l.creepers, [&](const creeper& c) {
        j.field("x", c.x).field("vx", c.vx).field("state", c.state).field("frame", c.frame);
    });
    objects(j, "arrows", l.arrows, [&](const arrow& a) {
        j.field("x", a.x).field("y", a.y).field("vx", a.vx).field("vy", a.vy);
        j.field("stuck", a.stuck).field("alpha", a.alpha);
    });
    objects(j, "pics", l.pics, [&](const pic& p) { j.field("extension", p.extension); });
    objects(j, "detectors", l.detectors, [&](const detector& d) { j.field("pressed", d.pressed); });
    objects(j, "arrowLauncherDetectors", l.arrowLauncherDetectors,
            [&](const arrowLauncherDetector& a) { j.field("mode", a.mode).field("counter", a.counter); });
    objects(j, "boutons", l.boutons,
            [&](const bouton& b) { j.field("value", b.value).field("pressed", b.pressed); });
    objects(j, "cloneurs", l.cloneurs, [&](const cloneur& c) { j.field("active", c.active); });
    objects(j, "specials", l.specials, [&](const special& s) {
        // The values form an array nested in the object, opened and closed within this callback.
        j.field("type", s.type).key("values").open('[');
        for (int v : s.values)
            j.value(v);
        j.close(']');
    });
    // The size is cast because an unsigned size matches no value() overload exactly and the call
    // would be ambiguous.
    j.field("particules", long(l.particules.size()));
    j.key("sounds").open('[');
    // value() copies the name into the text at once, so the pointer is not kept after the call.
    for (const soundEffect* effect : l.soundsStarted)
        j.value(effect->name().c_str());
    j.close(']');
    j.close('}');
    return j.text;
}
