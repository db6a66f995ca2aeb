/*
 * Reads the popup file into plain records and rejects data that the view builders could not use.
 * The order matters: openings come first so that popups can be checked against them, and the
 * wheel's bands are then checked against what SpinController pays. A failed check throws, so
 * callers get complete data or none. The result is cached for the process, and the popup factories
 * look records up in it by id.
 */
#include "content/monetization/MonetizationData.h"

#include <cmath>
#include <utility>

#include "content/core/ColorData.h"
#include "game/monetization/SpinController.h"

namespace KovrenContent {
namespace {

// A new ease needs an entry here and a mention in ReadEase's failure message, which spells the
// names out by hand.
constexpr std::pair<const char*, Engine::Ease> kEases[] = {
    {"Linear", Engine::Ease::Linear},         {"OutQuad", Engine::Ease::OutQuad}, {"OutCubic", Engine::Ease::OutCubic},
    {"InOutCubic", Engine::Ease::InOutCubic}, {"OutBack", Engine::Ease::OutBack}, {"OutSine", Engine::Ease::OutSine},
};

// "Linear" is the fallback handed to the reader. Names are matched exactly, and since Fail throws,
// no return is needed after it.
Engine::Ease ReadEase(const DataReader& reader, const char* name) {
    const std::string text = reader.String(name, "Linear");
    for (const auto& [key, ease] : kEases)
        if (text == key) return ease;
    reader.Fail(name, "'" + text + "' is not an ease this data knows (Linear, OutQuad, OutCubic, InOutCubic, OutBack, OutSine)");
}

}  // namespace

// Gives null for an unknown id. The pointer leads into the popups vector, so it is good only while
// that vector is neither changed nor destroyed.
const PopupRecord* MonetizationData::Popup(const std::string& id) const {
    for (const PopupRecord& popup : popups)
        if (popup.id == id) return &popup;
    return nullptr;
}

MonetizationData ReadMonetizationData(const DataFileSet& files) {
    const DataReader file = files.Open(kPopupsFile);
    MonetizationData data;
    for (const DataReader& opening : file.List("openings", ListRule::NonEmpty)) {
        PopupOpeningRecord record;
        record.name = opening.String("name");
        const std::string kind = opening.String("kind");
        if (kind != "Scale" && kind != "Position") opening.Fail("kind", "is 'Scale' or 'Position'");
        // Kind is known to be one of two words by now, so false can only mean "Position"; the
        // popups' offer flag works the same way.
        record.scale = kind == "Scale";
        record.openingDuration = NonNegativeFloat(opening, "openingDuration");
        record.backgroundAlphaDuration = NonNegativeFloat(opening, "backgroundAlphaDuration");
        record.closeButtonDelayDuration = NonNegativeFloat(opening, "closeButtonDelayDuration");
        record.openingEase = ReadEase(opening, "openingEase");
        data.openings.push_back(record);
    }
    for (const DataReader& popup : file.List("popups", ListRule::NonEmpty)) {
        PopupRecord record;
        record.id = popup.String("id");
        // The record has not been added to the list yet, so a hit must be an earlier popup. Ids
        // have to be unique because they serve as asset names and as the key for building views.
        if (data.Popup(record.id)) popup.Fail("id", "'" + record.id + "' is listed twice");
        const std::string kind = popup.String("kind");
        if (kind != "Offer" && kind != "Reward") popup.Fail("kind", "is 'Offer' or 'Reward'");
        record.offer = kind == "Offer";
        record.opening = popup.String("opening");
        bool known = false;
        // Works because the openings loop has finished. Without this check a misspelt name would
        // surface only when registration loads the opening.
        for (const PopupOpeningRecord& opening : data.openings) known = known || opening.name == record.opening;
        if (!known) popup.Fail("opening", "'" + record.opening + "' is not one of the openings");
        record.title = popup.String("title");
        record.description = popup.String("description");
        record.panelColor = ReadColorWithAlpha(popup, "panelColor");
        for (const DataReader& text : popup.List("additionalTexts", ListRule::MayBeEmpty))
            record.additionalTexts.push_back(text.String("text"));
        // Just the fields of the popup's own kind are read; those of the other kind keep the
        // record's defaults.
        if (record.offer) {
            record.directText = popup.String("directText");
            record.rewardedText = popup.String("rewardedText");
            record.priceText = popup.String("priceText");
            record.additionalImages = popup.Int("additionalImages");
            record.additionalRoots = popup.Int("additionalRoots");
            if (record.additionalImages < 0 || record.additionalImages > 4) popup.Fail("additionalImages", "lies between 0 and 4");
            if (record.additionalRoots < 0 || record.additionalRoots > 4) popup.Fail("additionalRoots", "lies between 0 and 4");
            record.wheel = popup.Bool("wheel");
            // The wheel's spin button is the rewarded button, and an empty text would mean that
            // button is never made.
            if (record.wheel && record.rewardedText.empty()) popup.Fail("rewardedText", "a wheel is paid through the video button");
        } else {
            record.claimText = popup.String("claimText");
            record.applyLevelIdentifiers = popup.Bool("applyLevelIdentifiers");
            record.instantReward = popup.Bool("instantReward");
        }
        data.popups.push_back(record);
    }
    const DataReader wheel = file.Object("wheel");
    data.zRotateValueMin = wheel.Float("zRotateValueMin");
    data.zRotateValueMax = wheel.Float("zRotateValueMax");
    // Carries the end of the previous band. With a first band from 0 to 0.3, the next must start
    // at 0.3; a start of 0.35 would leave a gap and is rejected.
    float expectedFrom = 0;
    for (const DataReader& band : wheel.List("bands", ListRule::NonEmpty)) {
        WheelBandRecord record;
        record.from = band.Float("from");
        record.to = band.Float("to");
        record.multiplier = band.Float("multiplier");
        record.color = ReadColorWithAlpha(band, "color");
        // The small tolerance absorbs float rounding. Writing the second test as a negated
        // comparison rejects empty and reversed bands, and also NaN, for which every ordered
        // comparison is false.
        if (std::abs(record.from - expectedFrom) > 1e-4f || !(record.to > record.from))
            band.Fail("from", "bands cover 0 to 1 in order, each starting where the last ended");
        // The drawn band must promise what the wheel pays at its middle.
        if (std::abs(KovrenGame::SpinController::MultiplierAt((record.from + record.to) / 2) - record.multiplier) > 1e-4f)
            band.Fail("multiplier", "differs from what the wheel pays in this band");
        expectedFrom = record.to;
        data.bands.push_back(record);
    }
    // The loop checks only where bands start, so this catches a list that stops early, such as one
    // ending at 0.9.
    if (std::abs(expectedFrom - 1) > 1e-4f) wheel.Fail("bands", "must end at 1");
    return data;
}

const MonetizationData& MonetizationContentData() {
    // Read once on first use; the reference stays valid until the process ends, which the prefab
    // factories depend on.
    static const MonetizationData data = ReadMonetizationData(GameDataFiles());
    return data;
}

}  // namespace KovrenContent
