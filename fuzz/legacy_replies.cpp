// The older network client's answer parsers: its XML replies (each parser
// of c_xml), its XTEA text and binary forms and the gunzip of packed
// answers. Each gives a result or none; nothing else.
#include <span>

#include "fuzz/FuzzSupport.h"
#include "net/legacy/Gzip.h"
#include "net/legacy/ProtocolUtil.h"
#include "net/legacy/c_xml.h"

using namespace FZ2::Legacy;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    fuzz::Input input(data, size);
    const std::string reply(input.rest);
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(reply.data()), reply.size());
    switch (input.selector % 21) {
        case 0: c_xml::loadMyInfo(reply); break;
        case 1: c_xml::loadMyInfo_nf(reply); break;
        case 2: c_xml::loadIngameInfo(reply); break;
        case 3: c_xml::loadJoin(reply); break;
        case 4: c_xml::loadMcInfo(reply); break;
        case 5: (void)c_xml::getCollectCoin(reply); break;
        case 6: (void)c_xml::getCollectCoin2(reply); break;
        case 7: (void)c_xml::getcoin(reply); break;
        case 8: (void)c_xml::getRewardChip(reply); break;
        case 9: (void)c_xml::getBuyChip(reply); break;
        case 10: (void)c_xml::getStartXML(reply); break;
        case 11: (void)c_xml::getExchangeXML(reply); break;
        case 12: (void)c_xml::getExchangeXML2(reply); break;
        case 13: (void)c_xml::getClearXML(reply); break;
        case 14: (void)c_xml::openGateXML(reply); break;
        case 15: (void)c_xml::getInGameItemXML(reply); break;
        case 16: (void)c_xml::getGameStartXML(reply); break;
        case 17: c_xml::SyncXML(reply); break;
        case 18: (void)ProtocolUtil::DecryptString(reply); break;
        case 19: (void)ProtocolUtil::DecryptBinary(bytes); break;
        default: (void)Gunzip(bytes); break;
    }
    // The parsers keep what they read in static maps: start each run empty.
    c_xml::Reset();
    return 0;
}
