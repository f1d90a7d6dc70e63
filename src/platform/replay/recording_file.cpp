/*
 * Turns a recording into compact bytes and back, and moves those bytes to and from disk. Encode
 * and Decode walk the same fields in the same order through Writer and Reader, so a change to one
 * needs the same change in the other. Frame times, action frames and tally values are stored as
 * steps from an earlier one, which keeps the numbers small. Reader holds on to the first fault, so
 * Decode can run loops that stop on Ok and give its answer at the end. Read and Write add the file
 * handling and put the file's path into the problem line.
 */
#include "platform/replay/recording_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unordered_map>

namespace crossing::platform {

namespace {

constexpr std::string_view kMagic = "RPLY";
constexpr std::size_t kChecksumBytes = 8;

// FNV-1a, 64 bits: enough to catch a damaged or edited file, which is all it is for.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    // Plain char may be signed, and a byte of 0x80 or more would then widen with its upper bits
    // set and give another hash.
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The web's standard library has no std::bit_cast yet.
std::uint32_t BitsOf(float f) {
    std::uint32_t bits = 0;
    // Copying the bytes is the defined way to see a float's bits. Comparing bits and not values
    // also keeps 0.0 apart from -0.0 and lets a NaN match itself.
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
float FloatOf(std::uint32_t bits) {
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Folds the sign into the lowest bit so that small changes either way stay short as varints: 0,
// -1, 1, -2 become 0, 1, 2, 3. v >> 63 is all ones for a negative number and zero otherwise, so
// the shifted bits flip for negatives alone.
std::uint64_t ZigZag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
// Undoes ZigZag: 3 gives 1 ^ -1, which is -2, and 4 gives 2 ^ 0, which is 2.
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

// Appends to one string. Floats go out by shifting, lowest byte first, so the machine's byte order
// does not show in the file. Apart from Bytes, each method has a namesake in Reader that must take
// in just what it puts out.
class Writer {
public:
    void Byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
    void Varint(std::uint64_t v) {
        // Seven bits go out per byte, lowest first, and a set top bit says that more follow. 300
        // becomes 0xAC 0x02; anything below 128 takes one byte.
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
    // The bytes are viewed, not copied, so they must outlive the reader.
    explicit Reader(std::string_view bytes) : in_(bytes) {}

    bool Ok() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }
    // Ok goes by problem_ being empty, so the reason given must not be.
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
        // Ten bytes at most, with shifts 0, 7 and so on up to 63. When the input ends midway, Byte
        // answers 0, which passes for a last byte: the part gathered so far is returned, and only
        // Ok tells it from a whole number.
        for (int shift = 0; shift < 64 && Ok(); shift += 7) {
            const std::uint8_t b = Byte();
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) return v;
        }
        // Also reached when an earlier read had failed; Fail then leaves the first problem in
        // place.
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
        // Dividing the bytes left avoids the overflow that n * least could have. With 10 bytes
        // left and a least of 2, a count of 5 passes and 6 fails. This bounds the loops and the
        // memory a count leads to; least must not be 0.
        if (Ok() && n > Left() / least) {
            Fail("it claims " + std::to_string(n) + " " + what + " in " + std::to_string(Left()) + " bytes");
            return 0;
        }
        return static_cast<std::size_t>(n);
    }
    std::string Text() {
        const std::size_t n = Count("bytes of text");
        if (!Ok()) return {};
        // Count has held n to the bytes left, so substr takes all n and at_ stays inside the
        // input.
        std::string s(in_.substr(at_, n));
        at_ += n;
        return s;
    }
    NamedNumbers Numbers() {
        NamedNumbers numbers;
        // A pair takes two bytes or more: the length of its name and its value.
        const std::size_t n = Count("named numbers", 2);
        for (std::size_t i = 0; i < n && Ok(); ++i) {
            // Read in a statement of its own, as the order in which a call's arguments are
            // evaluated is not fixed and the name comes first in the file.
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

// Changes of tallies and of a step's bits wrap instead of overflowing, whatever a file holds.
std::int64_t Plus(std::int64_t a, std::int64_t b) {
    // Unsigned sums wrap by definition, so Plus(a, Minus(b, a)) is b even where the difference
    // does not fit in 64 bits.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
std::int64_t Minus(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

// The bits needed to write any index below count.
int IndexBits(std::size_t count) {
    // Counts of 0 and 1 need no bits, 2 needs one, and 5 needs three, since 4 < 5 <= 8.
    int bits = 0;
    while ((std::size_t{1} << bits) < count) ++bits;
    return bits;
}

// A window steps its game in a handful of values (StepGrid), a headless run in one: the
// distinct values are listed once, each as the change in its bits from the one before, and
// the frames as runs of one value, each run a varint of its length less one above the
// value's index, so a 60 Hz window's long runs of 1/60 s cost a byte or two apiece.
void WriteFrameTimes(Writer& w, const std::vector<float>& times) {
    std::vector<std::uint32_t> values;
    std::unordered_map<std::uint32_t, std::size_t> indexOf;
    std::vector<std::pair<std::size_t, std::uint64_t>> runs;
    for (std::size_t i = 0; i < times.size();) {
        const std::uint32_t bits = BitsOf(times[i]);
        std::size_t j = i;
        while (j < times.size() && BitsOf(times[j]) == bits) ++j;
        // emplace leaves a value already listed alone, so known->second is its index by first
        // appearance whether it is new or not.
        const auto [known, added] = indexOf.emplace(bits, values.size());
        if (added) values.push_back(bits);
        runs.emplace_back(known->second, j - i);
        i = j;
    }
    w.Varint(times.size());
    w.Varint(values.size());
    std::int64_t last = 0;
    for (const std::uint32_t bits : values) {
        // Both sides are 64 bits wide, so the difference of two 32-bit patterns can be negative
        // but cannot overflow.
        w.Signed(static_cast<std::int64_t>(bits) - last);
        last = bits;
    }
    const int indexBits = IndexBits(values.size());
    w.Varint(runs.size());
    // A run holds at least one frame, hence the length less one. With two values an index takes
    // one bit, so 60 frames of value 1 give 59 << 1 | 1 = 119, a single byte.
    for (const auto& [index, length] : runs) w.Varint(static_cast<std::uint64_t>(length - 1) << indexBits | index);
}

std::vector<float> ReadFrameTimes(Reader& r) {
    // Not read through Count: a run of a few bytes can stand for thousands of frames, so the bytes
    // left are no bound here and kMostFrames serves instead.
    const std::uint64_t frames = r.Varint();
    if (frames > RecordingFile::kMostFrames) {
        r.Fail("it claims " + std::to_string(frames) + " frames, more than any game");
        return {};
    }
    const std::size_t count = r.Count("frame times");
    std::vector<float> values;
    std::int64_t bits = 0;
    for (std::size_t i = 0; i < count && r.Ok(); ++i) {
        bits = Plus(bits, r.Signed());
        values.push_back(FloatOf(static_cast<std::uint32_t>(bits)));
    }
    // Must come out as it did in WriteFrameTimes, since it decides where each run splits into
    // index and length.
    const int indexBits = IndexBits(values.size());
    const std::size_t runs = r.Count("runs of frame times");
    std::vector<float> times;
    times.reserve(r.Ok() ? static_cast<std::size_t>(frames) : 0);
    for (std::size_t i = 0; i < runs && r.Ok(); ++i) {
        const std::uint64_t run = r.Varint();
        const std::uint64_t index = run & ((std::uint64_t{1} << indexBits) - 1);
        const std::uint64_t more = run >> indexBits;
        // The index bits can hold more than there are values: three values take two bits, and an
        // index of 3 names none of them.
        if (index >= values.size()) {
            r.Fail("a run of frames names no frame time");
            break;
        }
        // The run adds more + 1 frames, and comparing more alone avoids a sum that could wrap.
        // With 100 frames claimed and 90 filled, a more of 9 just fits and 10 fails. Testing
        // before the insert keeps times within frames, so the subtraction cannot go below zero.
        if (more >= frames - times.size()) {
            r.Fail("its frame times add up to more frames than it claims");
            break;
        }
        times.insert(times.end(), static_cast<std::size_t>(more + 1), values[index]);
    }
    if (r.Ok() && times.size() != frames) r.Fail("its frame times add up to fewer frames than it claims");
    return times;
}

// A frame `step` frames after `frame`, or `frames` (past the last) when that is further.
std::uint64_t Later(std::uint64_t frame, std::uint64_t step, std::uint64_t frames) {
    // Comparing step with what remains avoids a sum that could wrap. Of 12 frames, frame 5 and
    // step 6 give 11, while step 10 gives 12, which Decode refuses as past the last.
    return frame >= frames || step >= frames - frame ? frames : frame + step;
}

// Encode and Decode both ask this to know whether a float follows the action, so changing the
// answer for a kind changes the format.
bool HasValue(RecordedAction::Kind kind) {
    return kind == RecordedAction::Kind::Slide || kind == RecordedAction::Kind::Toggle;
}

}  // namespace

// Expects actions and changes in order of frame, and each change's tally to be an index into
// tallyNames. Frame steps are unsigned, so one going backwards would wrap to a huge number.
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
        // The byte ahead of the value says which type follows, 0 for an int and 1 for a float;
        // Decode refuses other kinds.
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
    // Actions name a handful of widgets and scenes over and over: each name is written once.
    std::vector<std::string> targets;
    std::unordered_map<std::string, std::size_t> targetIndex;
    for (const RecordedAction& action : recording.actions)
        if (targetIndex.emplace(action.target, targets.size()).second) targets.push_back(action.target);
    w.Varint(targets.size());
    for (const std::string& target : targets) w.Text(target);
    w.Varint(recording.actions.size());
    std::uint32_t frame = 0;
    for (const RecordedAction& action : recording.actions) {
        w.Varint(action.frame - frame);
        frame = action.frame;
        // Name and kind share one number: name 2 with Toggle, kind 4, gives 2 * 6 + 4 = 16, and
        // Decode gets them back as 16 / 6 and 16 % 6. A new kind has to raise kKinds too.
        w.Varint(targetIndex[action.target] * RecordedAction::kKinds + static_cast<std::uint64_t>(action.kind));
        if (HasValue(action.kind)) w.Float(action.value);
    }
    w.Varint(recording.tallyNames.size());
    for (const std::string& name : recording.tallyNames) w.Text(name);
    // Counts move by one and several change in one frame: the frames since the last change
    // and the tally share a varint, and each value is the change from that tally's last.
    const std::uint64_t tallies = std::max<std::size_t>(recording.tallyNames.size(), 1);
    // Each tally counts from 0, so its first change is stored as its whole value. Decode must
    // start from the same zeros.
    std::vector<std::int64_t> last(tallies, 0);
    w.Varint(recording.changes.size());
    frame = 0;
    for (const TallyChange& change : recording.changes) {
        // With three tallies, a change to tally 1 two frames after the last change is 2 * 3 + 1 =
        // 7, which Decode splits into 7 / 3 = 2 and 7 % 3 = 1.
        w.Varint(static_cast<std::uint64_t>(change.frame - frame) * tallies + change.tally);
        frame = change.frame;
        w.Signed(Minus(change.value, last[change.tally]));
        last[change.tally] = change.value;
    }
    w.Numbers(recording.finals);
    // Taken before its own bytes are added, so it covers everything from the magic word to the
    // finals.
    const std::uint64_t sum = Checksum(w.Bytes());
    for (std::size_t i = 0; i < kChecksumBytes; ++i) w.Byte(static_cast<std::uint8_t>(sum >> (8 * i)));
    return std::move(w.Bytes());
}

// Everything is read into got, which is moved out only once all checks have passed, so a failure
// leaves the caller's recording as it was.
bool RecordingFile::Decode(std::string_view bytes, Recording& recording, std::string& problem) {
    if (bytes.empty()) {
        problem = "it is empty";
        return false;
    }
    if (bytes.substr(0, kMagic.size()) != kMagic) {
        problem = "it is not a replay (it does not start with " + std::string(kMagic) + ")";
        return false;
    }
    // The version is judged before the checksum, so a file of another format is told apart from a
    // damaged one.
    Reader head(bytes.substr(kMagic.size()));
    const std::uint64_t version = head.Varint();
    // The magic word, one byte of version and the checksum make 4 + 1 + 8 = 13 bytes. A shorter
    // input must stop here, before the checksum's length is taken off its size.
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

    // A matching checksum shows only that the bytes are the ones that were summed, so every count
    // and index below is still tested.
    Reader r(body.substr(kMagic.size()));
    r.Varint();
    Recording got;
    got.build = r.Text();
    got.seed = static_cast<std::uint32_t>(r.Varint());
    got.day = r.Signed();
    got.firstScene = r.Text();
    // Three bytes at least: the key's length, the kind and the value.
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
    const std::size_t targetCount = r.Count("action names");
    std::vector<std::string> targets;
    for (std::size_t i = 0; i < targetCount && r.Ok(); ++i) targets.push_back(r.Text());
    const std::size_t actions = r.Count("actions", 2);
    std::uint64_t frame = 0;
    for (std::size_t i = 0; i < actions && r.Ok(); ++i) {
        RecordedAction action;
        frame = Later(frame, r.Varint(), got.frameTimes.size());
        action.frame = static_cast<std::uint32_t>(frame);
        const std::uint64_t what = r.Varint();
        const std::uint64_t target = what / RecordedAction::kKinds;
        action.kind = static_cast<RecordedAction::Kind>(what % RecordedAction::kKinds);
        // The fault is noted and not returned at once; the loop ends on Ok, and got is dropped at
        // the end.
        if (target >= targets.size())
            r.Fail("an action names no widget or scene");
        else
            action.target = targets[target];
        if (HasValue(action.kind)) action.value = r.Float();
        if (frame >= got.frameTimes.size()) r.Fail("an action comes after the last frame");
        got.actions.push_back(std::move(action));
    }
    const std::size_t names = r.Count("tally names");
    for (std::size_t i = 0; i < names && r.Ok(); ++i) got.tallyNames.push_back(r.Text());
    const std::size_t changes = r.Count("tally changes", 2);
    if (changes > 0 && got.tallyNames.empty()) r.Fail("it has tally changes but no tallies");
    const std::uint64_t tallies = std::max<std::size_t>(got.tallyNames.size(), 1);
    std::vector<std::int64_t> last(tallies, 0);
    frame = 0;
    for (std::size_t i = 0; i < changes && r.Ok(); ++i) {
        TallyChange change;
        const std::uint64_t head = r.Varint();
        frame = Later(frame, head / tallies, got.frameTimes.size());
        change.frame = static_cast<std::uint32_t>(frame);
        change.tally = static_cast<std::uint32_t>(head % tallies);
        change.value = Plus(last[change.tally], r.Signed());
        last[change.tally] = change.value;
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
    // Asked first because on some systems a folder opens like a file and fails only when read. A
    // missing path gives false here and is reported by the open below.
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
    // The suffix keeps the temporary file in the same folder, so the rename stays within one file
    // system.
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed by hand so that a full disk shows up in the test below and not in the
        // destructor, which cannot report it. The block then closes the stream before the rename.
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
