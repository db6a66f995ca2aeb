/*
 * Reads the tower's design data into a FinaleData and keeps one result for the whole process. Each
 * number is tested straight after it is read, so the tower's builder can divide up the size, count
 * and distances without checking them again.
 */
#include "content/runner/FinaleData.h"

namespace KovrenContent {

FinaleData ReadFinaleData(const DataFileSet& files) {
    const DataReader tower = files.Open(kFinaleFile).Object("tower");
    FinaleData data;
    data.name = tower.String("name");
    data.segmentCount = tower.Int("segmentCount");
    if (data.segmentCount < 1 || data.segmentCount > 200) tower.Fail("segmentCount", "lies between 1 and 200");
    data.valuePerSegment = tower.Int("valuePerSegment");
    if (data.valuePerSegment < 1) tower.Fail("valuePerSegment", "must be at least 1");
    data.segmentSize = tower.Vector3("segmentSize");
    // The tests are negated so that a NaN, which compares false with everything, fails as well;
    // the channel and distance checks below do the same.
    if (!(data.segmentSize.x > 0 && data.segmentSize.y > 0 && data.segmentSize.z > 0))
        tower.Fail("segmentSize", "must be above 0 on each axis");
    for (const DataReader& entry : tower.List("colors", ListRule::NonEmpty)) {
        const std::vector<float> c = entry.FloatList("color", ListRule::NonEmpty);
        if (c.size() != 4) entry.Fail("color", "needs four channels (r, g, b, a)");
        for (float channel : c)
            if (!(channel >= 0 && channel <= 1)) entry.Fail("color", "channels lie between 0 and 1");
        data.colors.emplace_back(c[0], c[1], c[2], c[3]);
    }
    data.climbTriggerDistance = tower.Float("climbTriggerDistance");
    if (!(data.climbTriggerDistance > 0)) tower.Fail("climbTriggerDistance", "must be above 0");
    for (const DataReader& name : tower.List("scoreNames", ListRule::MayBeEmpty)) data.scoreNames.push_back(name.String("name"));
    return data;
}

const FinaleData& FinaleContentData() {
    // Read on the first call; if that throws, the static stays unset and the next call reads
    // again.
    static const FinaleData data = ReadFinaleData(GameDataFiles());
    return data;
}

}  // namespace KovrenContent
