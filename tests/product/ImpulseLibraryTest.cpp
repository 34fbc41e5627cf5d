/*
 * Checks the embedded resource lookup for impulse responses. Names must match exactly, a null name
 * yields nothing, and each of the 648 expected responses must be present with the same WAV layout.
 * The layout test parses the RIFF header by hand, reading little-endian fields at fixed byte
 * offsets.
 */
#include "BinaryData.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstring>

namespace
{
struct LookupCase
{
    const char* name;
    int expectedBytes; // 0: not found
};

class ImpulseLibraryLookupTest : public ::testing::TestWithParam<LookupCase>
{
};

TEST_P (ImpulseLibraryLookupTest, FindsResourcesByExactName)
{
    const auto& c = GetParam();
    SCOPED_TRACE (c.name);
    // numBytes starts at -1, so the test can see that a failed lookup writes 0 rather than leaving
    // it alone.
    int numBytes = -1;
    const char* data = BinaryData::getNamedResource (c.name, numBytes);
    EXPECT_EQ (numBytes, c.expectedBytes);
    EXPECT_EQ (data != nullptr, c.expectedBytes > 0);
    if (data != nullptr)
    {
        // Every resource that is found must begin with the RIFF tag.
        EXPECT_EQ (std::memcmp (data, "RIFF", 4), 0);
    }
}

// The misses cover an X index outside 0…2, a lower-case component, a dot instead of the final
// underscore, and an empty name, which shows the lookup is exact and case-sensitive.
INSTANTIATE_TEST_SUITE_P (Names, ImpulseLibraryLookupTest,
                          ::testing::Values (LookupCase { "MARTIN_0028EC_ADX51_PK_X0Y0_MID_wav", 13022 },
                                             LookupCase { "AYERS_DSR_ADX51_PK_X0Y0_MID_wav", 13024 },
                                             LookupCase { "TAYLOR_814CEDLX_SM57_PZ_X1Y2_SIDE_wav", 13022 },
                                             LookupCase { "LANDOLA_J80E_M201_PZ_X2Y2_SIDE_wav", 13024 },
                                             LookupCase { "MARTIN_0028EC_ADX51_PK_X3Y0_MID_wav", 0 },
                                             LookupCase { "MARTIN_0028EC_ADX51_PK_X0Y0_mid_wav", 0 },
                                             LookupCase { "MARTIN_0028EC_ADX51_PK_X0Y0_MID.wav", 0 },
                                             LookupCase { "", 0 }));

TEST (ImpulseLibrary, NullNameYieldsNothing)
{
    // numBytes starts at 7 so that the reset to 0 is visible.
    int numBytes = 7;
    EXPECT_EQ (BinaryData::getNamedResource (nullptr, numBytes), nullptr);
    EXPECT_EQ (numBytes, 0);
}

TEST (ImpulseLibrary, AllResponsesArePresentWithTheirLayout)
{
    const char* guitars[] = { "MARTIN_0028EC", "GIBSON_L00", "LANDOLA_J80E", "GUILD_D140CE", "AYERS_DSR", "TAYLOR_814CEDLX" };
    // Sample counts per guitar, in the same order as guitars; they decide each file's size.
    const int samples[] = { 4095, 4095, 4096, 4096, 4096, 4095 };
    const char* mics[] = { "ADX51", "M201", "SM57" };

    int count = 0;
    // 6 guitars × 3 microphones × 2 pickups × 3 × 3 grid points × 2 components gives 648 names.
    for (int g = 0; g < 6; ++g)
        for (auto* mic : mics)
            for (auto* pickup : { "PK", "PZ" })
                for (int x = 0; x < 3; ++x)
                    for (int y = 0; y < 3; ++y)
                        for (auto* component : { "MID", "SIDE" })
                        {
                            const auto name = juce::String (guitars[g]) + "_" + mic + "_" + pickup + "_X" + juce::String (x) + "Y" + juce::String (y) + "_" + component + "_wav";
                            SCOPED_TRACE (name);
                            int numBytes = 0;
                            const auto* data = reinterpret_cast<const unsigned char*> (BinaryData::getNamedResource (name.toRawUTF8(), numBytes));
                            ASSERT_NE (data, nullptr);
                            // Each file is a 736-byte header plus 3 bytes per sample. 4096 samples
                            // give 13024 bytes; 4095 samples give 13021, padded by one byte to an
                            // even size, 13022.
                            ASSERT_EQ (numBytes, samples[g] == 4096 ? 13024 : 13022);

                            // Little-endian readers for the 32-bit and 16-bit header fields.
                            const auto u32 = [data] (int offset) { return (juce::uint32) data[offset] | ((juce::uint32) data[offset + 1] << 8) | ((juce::uint32) data[offset + 2] << 16) | ((juce::uint32) data[offset + 3] << 24); };
                            const auto u16 = [data] (int offset) { return (int) data[offset] | ((int) data[offset + 1] << 8); };
                            EXPECT_EQ (std::memcmp (data, "RIFF", 4), 0);
                            EXPECT_EQ (u32 (4), (juce::uint32) numBytes - 8);
                            EXPECT_EQ (std::memcmp (data + 8, "WAVEfmt ", 8), 0);
                            // These are the standard WAV fmt fields: chunk size 16, format 1
                            // (integer PCM), one channel, 44100 Hz, 132300 bytes per second and
                            // 3-byte frames (44100 × 3), at 24 bits.
                            EXPECT_EQ (u32 (16), 16u);
                            EXPECT_EQ (u16 (20), 1);
                            EXPECT_EQ (u16 (22), 1);
                            EXPECT_EQ (u32 (24), 44100u);
                            EXPECT_EQ (u32 (28), 132300u);
                            EXPECT_EQ (u16 (32), 3);
                            EXPECT_EQ (u16 (34), 24);
                            // The fmt chunk is followed at 36 by a 602-byte bext chunk. That puts
                            // junk at 36 + 8 + 602 = 646 and data at 646 + 8 + 74 = 728.
                            EXPECT_EQ (std::memcmp (data + 36, "bext", 4), 0);
                            EXPECT_EQ (u32 (40), 602u);
                            EXPECT_EQ (std::memcmp (data + 646, "junk", 4), 0);
                            EXPECT_EQ (u32 (650), 74u);
                            EXPECT_EQ (std::memcmp (data + 728, "data", 4), 0);
                            // The data chunk's size counts 3 bytes per sample and excludes the pad
                            // byte.
                            EXPECT_EQ (u32 (732), (juce::uint32) samples[g] * 3);
                            ++count;
                        }
    EXPECT_EQ (count, 648);
}
} // namespace
