#include "platform/replay/recording_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace crossing::platform {

namespace {

constexpr std::string_view kMagic = "RPLY";
constexpr std::size_t kChecksumBytes = 8;

// FNV-1a, 64 bits: enough to catch a damaged or edited file, which is all it is for.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The web's standard library has no std::bit_cast yet.
std::uint32_t BitsOf(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
float FloatOf(std::uint32_t bits) {
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::uint64_t ZigZag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

class Writer {
public:
    void Byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
    void Varint(std::uint64_t v) {
        for (; v >= 0x80; v >>= 7) Byte(static_cast<std::uint8_t>(v | 0x80));
        Byte(static_cast<std::uint8_t>(v));
    }
    void Signed(std::int64_t v) { Varint(ZigZag(v)); }
    void Float(float f) {
        const auto bits = BitsOf(f);
        for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    void Text(const std::string& s) {
        Varint(s.size());
        out_ += s;
    }
    void Numbers(const NamedNumbers& numbers) {
        Varint(numbers.size());
        for (const auto& [name, value] : numbers) {
            Text(name);
            Signed(value);
        }
    }
    std::string& Bytes() { return out_; }

private:
    std::string out_;
};

// Reads what Writer wrote; the first fault is kept and every later read answers zero.
class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}

    bool Ok() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }
    void Fail(const std::string& why) {
        if (problem_.empty()) problem_ = why;
    }
    std::size_t Left() const { return in_.size() - at_; }

    std::uint8_t Byte() {
        if (at_ >= in_.size()) {
            Fail("it ends in the middle of its contents");
            return 0;
        }
        return static_cast<std::uint8_t>(in_[at_++]);
    }
    std::uint64_t Varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64 && Ok(); shift += 7) {
            const std::uint8_t b = Byte();
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) return v;
        }
        Fail("it holds a number too long to read");
        return 0;
    }
    std::int64_t Signed() { return UnZigZag(Varint()); }
    float Float() {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return FloatOf(bits);
    }
    // A count of things each at least `least` bytes long: more than the bytes left is a lie.
    std::size_t Count(const char* what, std::size_t least = 1) {
        const std::uint64_t n = Varint();
        if (Ok() && n > Left() / least) {
            Fail("it claims " + std::to_string(n) + " " + what + " in " + std::to_string(Left()) + " bytes");
            return 0;
        }
        return static_cast<std::size_t>(n);
    }
    std::string Text() {
        const std::size_t n = Count("bytes of text");
        if (!Ok()) return {};
        std::string s(in_.substr(at_, n));
        at_ += n;
        return s;
    }
    NamedNumbers Numbers() {
        NamedNumbers numbers;
        const std::size_t n = Count("named numbers", 2);
        for (std::size_t i = 0; i < n && Ok(); ++i) {
            std::string name = Text();
            numbers.emplace_back(std::move(name), Signed());
        }
        return numbers;
    }

private:
    std::string_view in_;
    std::size_t at_ = 0;
    std::string problem_;
};

// Frame times come in runs of one value; each run's value is stored as the change in its
// bits from the last run's, its lowest bit saying whether a length follows (else the run is
// one frame), so a window's uneven pace costs about two bytes a frame.
void WriteFrameTimes(Writer& w, const std::vector<float>& times) {
    std::vector<std::pair<std::uint64_t, std::int64_t>> runs;
    std::uint32_t last = 0;
    for (std::size_t i = 0; i < times.size();) {
        std::size_t j = i;
        while (j < times.size() && BitsOf(times[j]) == BitsOf(times[i])) ++j;
        const auto bits = BitsOf(times[i]);
        runs.emplace_back(j - i, static_cast<std::int64_t>(bits) - static_cast<std::int64_t>(last));
        last = bits;
        i = j;
    }
    w.Varint(times.size());
    w.Varint(runs.size());
    for (const auto& [length, change] : runs) {
        w.Varint(ZigZag(change) << 1 | (length > 1 ? 1 : 0));
        if (length > 1) w.Varint(length);
    }
}

std::vector<float> ReadFrameTimes(Reader& r) {
    const std::uint64_t frames = r.Varint();
    if (frames > RecordingFile::kMostFrames) {
        r.Fail("it claims " + std::to_string(frames) + " frames, more than any game");
        return {};
    }
    const std::size_t runs = r.Count("runs of frame times");
    std::vector<float> times;
    times.reserve(r.Ok() ? static_cast<std::size_t>(frames) : 0);
    std::int64_t bits = 0;
    for (std::size_t i = 0; i < runs && r.Ok(); ++i) {
        const std::uint64_t head = r.Varint();
        bits += UnZigZag(head >> 1);
        const std::uint64_t length = (head & 1) != 0 ? r.Varint() : 1;
        if (length > frames - times.size()) {
            r.Fail("its frame times add up to more frames than it claims");
            break;
        }
        times.insert(times.end(), static_cast<std::size_t>(length), FloatOf(static_cast<std::uint32_t>(bits)));
    }
    if (r.Ok() && times.size() != frames) r.Fail("its frame times add up to fewer frames than it claims");
    return times;
}

bool HasValue(RecordedAction::Kind kind) {
    return kind == RecordedAction::Kind::Slide || kind == RecordedAction::Kind::Toggle;
}

}  // namespace

std::string RecordingFile::Encode(const Recording& recording) {
    Writer w;
    w.Bytes() += kMagic;
    w.Varint(kFormatVersion);
    w.Text(recording.build);
    w.Varint(recording.seed);
    w.Signed(recording.day);
    w.Text(recording.firstScene);
    w.Varint(recording.store.size());
    for (const auto& [key, value] : recording.store) {
        w.Text(key);
        if (const int* whole = std::get_if<int>(&value)) {
            w.Byte(0);
            w.Signed(*whole);
        } else {
            w.Byte(1);
            w.Float(std::get<float>(value));
        }
    }
    w.Numbers(recording.game);
    w.Varint(recording.gameStart);
    WriteFrameTimes(w, recording.frameTimes);
    w.Varint(recording.actions.size());
    std::uint32_t frame = 0;
    for (const RecordedAction& action : recording.actions) {
        w.Varint(action.frame - frame);
        frame = action.frame;
        w.Byte(static_cast<std::uint8_t>(action.kind));
        w.Text(action.target);
        if (HasValue(action.kind)) w.Float(action.value);
    }
    w.Varint(recording.tallyNames.size());
    for (const std::string& name : recording.tallyNames) w.Text(name);
    w.Varint(recording.changes.size());
    frame = 0;
    for (const TallyChange& change : recording.changes) {
        w.Varint(change.frame - frame);
        frame = change.frame;
        w.Varint(change.tally);
        w.Signed(change.value);
    }
    w.Numbers(recording.finals);
    const std::uint64_t sum = Checksum(w.Bytes());
    for (std::size_t i = 0; i < kChecksumBytes; ++i) w.Byte(static_cast<std::uint8_t>(sum >> (8 * i)));
    return std::move(w.Bytes());
}

bool RecordingFile::Decode(std::string_view bytes, Recording& recording, std::string& problem) {
    if (bytes.empty()) {
        problem = "it is empty";
        return false;
    }
    if (bytes.substr(0, kMagic.size()) != kMagic) {
        problem = "it is not a replay (it does not start with " + std::string(kMagic) + ")";
        return false;
    }
    Reader head(bytes.substr(kMagic.size()));
    const std::uint64_t version = head.Varint();
    if (!head.Ok() || bytes.size() < kMagic.size() + 1 + kChecksumBytes) {
        problem = "it is cut short";
        return false;
    }
    if (version != kFormatVersion) {
        problem = "it is a replay of format version " + std::to_string(version) + "; this build reads version " +
                  std::to_string(kFormatVersion) + " only";
        return false;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
    std::uint64_t stored = 0;
    for (std::size_t i = 0; i < kChecksumBytes; ++i)
        stored |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[body.size() + i])) << (8 * i);
    if (stored != Checksum(body)) {
        problem = "its checksum does not match: the file is damaged, cut short or edited";
        return false;
    }

    Reader r(body.substr(kMagic.size()));
    r.Varint();
    Recording got;
    got.build = r.Text();
    got.seed = static_cast<std::uint32_t>(r.Varint());
    got.day = r.Signed();
    got.firstScene = r.Text();
    const std::size_t settings = r.Count("stored settings", 3);
    for (std::size_t i = 0; i < settings && r.Ok(); ++i) {
        std::string key = r.Text();
        const std::uint8_t kind = r.Byte();
        if (kind == 0)
            got.store.emplace_back(std::move(key), static_cast<int>(r.Signed()));
        else if (kind == 1)
            got.store.emplace_back(std::move(key), r.Float());
        else
            r.Fail("a stored setting has an unknown kind " + std::to_string(kind));
    }
    got.game = r.Numbers();
    got.gameStart = static_cast<std::uint32_t>(r.Varint());
    got.frameTimes = ReadFrameTimes(r);
    const std::size_t actions = r.Count("actions", 3);
    std::uint64_t frame = 0;
    for (std::size_t i = 0; i < actions && r.Ok(); ++i) {
        RecordedAction action;
        frame += r.Varint();
        action.frame = static_cast<std::uint32_t>(frame);
        const std::uint8_t kind = r.Byte();
        if (kind >= RecordedAction::kKinds) r.Fail("an action has an unknown kind " + std::to_string(kind));
        action.kind = static_cast<RecordedAction::Kind>(kind);
        action.target = r.Text();
        if (HasValue(action.kind)) action.value = r.Float();
        if (frame >= got.frameTimes.size()) r.Fail("an action comes after the last frame");
        got.actions.push_back(std::move(action));
    }
    const std::size_t names = r.Count("tally names");
    for (std::size_t i = 0; i < names && r.Ok(); ++i) got.tallyNames.push_back(r.Text());
    const std::size_t changes = r.Count("tally changes", 3);
    frame = 0;
    for (std::size_t i = 0; i < changes && r.Ok(); ++i) {
        TallyChange change;
        frame += r.Varint();
        change.frame = static_cast<std::uint32_t>(frame);
        change.tally = static_cast<std::uint32_t>(r.Varint());
        change.value = r.Signed();
        if (change.tally >= got.tallyNames.size()) r.Fail("a tally change names no tally");
        if (frame >= got.frameTimes.size()) r.Fail("a tally change comes after the last frame");
        got.changes.push_back(change);
    }
    got.finals = r.Numbers();
    if (r.Ok() && got.gameStart > got.frameTimes.size()) r.Fail("its game starts after its last frame");
    if (r.Ok() && r.Left() != 0) r.Fail("it has bytes after its contents");
    if (!r.Ok()) {
        problem = r.Problem();
        return false;
    }
    recording = std::move(got);
    return true;
}

bool RecordingFile::Read(const std::filesystem::path& path, Recording& recording, std::string& problem) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        problem = "the replay " + path.string() + " is a folder; pass a replay file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot read the replay " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    std::stringstream all;
    all << in.rdbuf();
    std::string why;
    if (Decode(all.str(), recording, why)) return true;
    problem = "the replay " + path.string() + " cannot be played: " + why;
    return false;
}

bool RecordingFile::Write(const std::filesystem::path& path, const Recording& recording, std::string& problem) {
    const std::string bytes = Encode(recording);
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (out) out.flush();
        if (!out) {
            problem = "cannot write the replay " + path.string() + ": " + std::strerror(errno);
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        problem = "cannot write the replay " + path.string() + ": " + error.message();
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace crossing::platform
