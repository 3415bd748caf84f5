"use strict";
// The game's sound in the browser's audio thread. The game's mixer runs on the page's thread (a
// wasm module without shared memory has no other): this processor keeps a ring of the samples
// it has mixed and asks for more, in chunks, whenever fewer than `targetFrames` are left, so the
// page mixes only what is about to be heard and a busy frame on the page is bridged by the ring.
// A quantum the ring cannot fill, once sound has come, is an underrun: counted and reported.
//
// Messages: to the page {need: FRAMES}, {underruns: COUNT}; from the page a Float32Array of
// interleaved samples (channels per frame), the answer to one `need`.

const CHUNK = 256;  // the least asked for at once: fewer, larger messages

class PipeRestoreSound extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.channels = options.outputChannelCount[0];
    this.target = options.processorOptions.targetFrames;
    this.capacity = 2 * this.target + 2 * CHUNK;  // what is kept plus what is still on its way
    this.ring = new Float32Array(this.capacity * this.channels);
    this.read = 0;     // frames played, ever
    this.written = 0;  // frames received, ever
    this.asked = 0;    // frames asked for and not yet received
    this.started = false;
    this.underruns = 0;
    this.port.onmessage = (event) => this.receive(event.data);
    this.ask();
  }

  receive(samples) {
    const frames = Math.min(samples.length / this.channels, this.capacity - (this.written - this.read));
    const c = this.channels;
    for (let i = 0; i < frames; i++) {
      const at = ((this.written + i) % this.capacity) * c;
      for (let k = 0; k < c; k++) this.ring[at + k] = samples[i * c + k];
    }
    this.written += frames;
    this.asked = Math.max(0, this.asked - samples.length / c);
    this.started = true;
  }

  ask() {
    const want = this.target - (this.written - this.read) - this.asked;
    if (want < CHUNK) return;
    this.asked += want;
    this.port.postMessage({ need: want });
  }

  process(inputs, outputs) {
    const out = outputs[0];
    const n = out[0].length;
    const have = Math.min(n, this.written - this.read);
    const c = this.channels;
    for (let i = 0; i < have; i++) {
      const at = ((this.read + i) % this.capacity) * c;
      for (let k = 0; k < out.length; k++) out[k][i] = this.ring[at + Math.min(k, c - 1)];
    }
    this.read += have;
    if (have < n && this.started) {
      this.underruns++;
      this.port.postMessage({ underruns: this.underruns });
    }
    this.ask();
    return true;
  }
}

registerProcessor("pipe-restore-sound", PipeRestoreSound);
