#!/usr/bin/env python3
"""Writes the channel data file fixtures byte by byte from the memory layout, independently of
the program's encoder, so that the tests can check the encoder and the decoder against them.

two_channels.DAT:
  channel 1: RX 446.00625 tone D023N, TX 446.00625 tone 88.5, high power, busy lockout off,
             wide, in the scan list
  channel 2: RX 435.12500 no tone, TX 438.12500 tone D754I, low power, busy lockout carrier,
             narrow, not in the scan list
  channels 3..16 empty; band 400-500MHz; voice prompt English (2); time-out 600 s (40);
  squelch level 5; PF1 monitor (4); DTMF memory 1 "1203"; scan RX resume delay 300 s;
  embedded line 1 "HELLO"; every other setting at the program's start-up value.
"""

import pathlib


def freq(text):
    # Eight BCD digits in 10 Hz units, little-endian: 446.00625 -> 25 06 60 44.
    digits = text.replace('.', '')
    assert len(digits) == 8
    return bytes(int(digits[i:i + 2], 16) for i in (6, 4, 2, 0))


def ctcss(hz):
    value = round(hz * 10)
    return bytes([value & 0xFF, value >> 8])


def dcs(code, inverted):
    value = (0xA000 if inverted else 0x2000) | 0x800 | int(code, 8)
    return bytes([value & 0xFF, value >> 8])


NO_TONE = b'\xff\xff'


def record(rx, rx_tone, tx, tx_tone, high, carrier, wide):
    flag_a = 0xF8 if carrier else 0xF0
    flag_b = 0xC0 | (0x20 if high else 0) | (0x10 if wide else 0)
    return freq(rx) + freq(tx) + rx_tone + tx_tone + bytes([flag_a, flag_b, 0xFC, 0xFF])


def text(value, width):
    raw = value.encode('ascii')
    return raw + b'\xff' * (width - len(raw))


def two_channels():
    image = bytearray()
    image += record('446.00625', dcs('023', False), '446.00625', ctcss(88.5), True, False, True)
    image += record('435.12500', NO_TONE, '438.12500', dcs('754', True), False, True, False)
    image += (b'\xff' * 12 + bytes([0xF8, 0xF0, 0xFC, 0xFF])) * 14
    assert len(image) == 0x100
    # DTMF: rate 0, first digit time 1, delay 0, */# tone 1, D key 1, side tone 1, group 0, reset 0
    image += bytes([0x00, 0x01, 0x00, 0x01, 0x01, 0x01, 0x00, 0x00])
    image += b'\xff' * 5
    image += bytes([0x04, 0x00, 0xFF])                      # PF1 monitor, PF2 automatic dial
    image += text('', 10) + b'\xff' * 5                     # ID code
    assert len(image) == 0x11F
    # voice prompt 2, time-out 40, pre-alert 1, PTT ID 1, fixed 0, squelch 5, battery save 1,
    # beep 1, VOX cancel 1, VOX inhibit 1, VOX function 1, gain 1, delay 1, tone 1, filler
    image += bytes([0x02, 0x28, 0x01, 0x01, 0x00, 0x05, 0x01, 0x01,
                    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF])
    image += bytes([0xFF, 0xFF])                            # roger beep on, filler
    image += text('1', 16) + text('2', 16)                  # BOT and EOT codes
    assert len(image) == 0x150
    # priority none, channel 2 (1), retrace A and B 1, return channel 1, delays 300 and 0
    image += bytes([0x00, 0x01, 0x01, 0x01, 0x01, 0x2C, 0x01, 0x00, 0x00])
    image += b'\xff' * 21
    image += bytes([0x01, 0x00])                            # scan list: channel 1 only
    image += b'\xff' * 3 + bytes([0xD0]) + b'\xff' * 4 + bytes([0x5C]) + b'\xff' * 47
    assert len(image) == 0x1A8
    image += b'QZR81' + bytes([0x33]) + bytes([0xF8, 0xFF])
    image += b'\xff' * 16 + b'\xff' * 48                    # password, filler
    assert len(image) == 0x1F0
    memories = ['1203', '2', '3', '4', '5', '6', '7', '8']
    for memory in memories:
        raw = bytes(0x3A if c == '0' else ord(c) for c in memory)
        image += raw + b'\xff' * (16 - len(raw))
    image += b'\xff' * 128                                  # test frequencies: all empty
    image += text('HELLO', 32) + text('', 32)
    assert len(image) == 0x330
    image += b'QZR-810' + b'\xff' * 5 + bytes([0x33]) + b'\xff' * 3 + b'60905626' + b'\x88' * 8
    assert len(image) == 848
    return b'QZR81' + bytes(image)


if __name__ == '__main__':
    here = pathlib.Path(__file__).parent
    (here / 'two_channels.DAT').write_bytes(two_channels())
