#include "game/core/EmotionList.h"

const EmotionData* EmotionList::GetEmotion(EmotionType type) const {
    if (!_indexed) {
        // The first entry of a type wins, should a list name one twice.
        for (std::size_t i = 0; i < emotions.size(); ++i)
            _emotionDictionary.emplace(emotions[i].emotionType, i);
        _indexed = true;
    }
    auto found = _emotionDictionary.find(type);
    return found == _emotionDictionary.end() || found->second >= emotions.size() ? nullptr
                                                                                 : &emotions[found->second];
}
