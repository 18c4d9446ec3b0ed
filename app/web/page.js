// The page around the firmware: the front panel, its controls, and Module.korvanPage, through
// which the firmware waits, reads the page's events and draws (host/web/browser_page.cpp).
"use strict";
(() => {
  const Event = { ButtonDown: 1, ButtonUp: 2, PcKey: 3, PcCharacter: 4, Command: 5 };
  const Cmd = { MovieDelete: 91, MoviePlay: 92, MovieRecord: 93, About: 98 };
  const MOVIE = "/KORVANmv.dat";
  const PANEL_WIDTH = 340, PANEL_HEIGHT = 500, LCD_X = 10, LCD_Y = 40;
  const PALETTE = [
    [0, 0, 0], [0, 0, 128], [128, 0, 0], [128, 0, 128], [0, 128, 0], [0, 128, 128],
    [128, 128, 0], [128, 128, 128], [0, 0, 0], [0, 0, 255], [255, 0, 0], [255, 0, 255],
    [0, 255, 0], [0, 255, 255], [255, 255, 0], [255, 255, 255]];

  const $ = (id) => document.getElementById(id);
  const panel = $("panel"), face = $("face"), canvas = $("display"), statusLine = $("status");
  const context = canvas.getContext("2d");
  const image = context.createImageData(320, 240);
  const pixels = new Uint32Array(image.data.buffer);
  // Palette entries as the canvas's 32-bit pixels (RGBA in memory order).
  const little = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;
  const colours = PALETTE.map(([r, g, b]) =>
    little ? ((255 << 24) | (b << 16) | (g << 8) | r) >>> 0 : ((r << 24) | (g << 16) | (b << 8) | 255) >>> 0);

  const started = performance.now();
  const events = [];
  let wake = null;
  let module = null;
  let zoom = 1;             // a whole factor, or the factor of "fit to width"
  let fitting = false;      // "Fit to width" chosen: the zoom follows the page's width
  let movieName = "";       // the name of the movie file opened in the page
  let lit = false;
  const checks = {};
  const keys = [];          // key records from the host's table, with their button elements
  const held = new Map();   // pointer id -> key index of a button held by that pointer

  function push(kind, value) {
    events.push([kind, value]);
    if (wake) wake();
  }

  // --- what the firmware calls -----------------------------------------------------------
  const korvanPage = {
    now: () => performance.now() - started,
    sleep(ms) {
      readDisplayIfChanged(ms);
      return new Promise((resolve) => {
        let timer = null;
        const done = () => {
          if (timer !== null) clearTimeout(timer);
          wake = null;
          resolve();
        };
        if (events.length) return done();
        // A timer rounds its time down to a whole millisecond: up, or it would end the wait
        // a fraction early and the firmware would wait again for the rest.
        if (ms >= 0) timer = setTimeout(done, Math.ceil(ms));
        wake = done;
      });
    },
    takeEvent: () => events.shift(),
    download(name, bytes) {
      const types = { csv: "text/csv", html: "text/html", pdf: "application/pdf" };
      const type = types[name.split(".").pop()] || "application/octet-stream";
      download(new Blob([bytes], { type }), name);
    },
    paint(frame) {
      lit = frame !== null;
      if (frame) {
        for (let i = 0; i < frame.length; ++i) pixels[i] = colours[frame[i] & 15];
        context.putImageData(image, 0, 0);
      } else {
        context.fillStyle = "#000";
        context.fillRect(0, 0, 320, 240);
      }
      showStatus();
      displayChanged = true;
    },
    confirm: (caption, text) => window.confirm(caption + "\n\n" + text),
    alert: (caption, text) => window.alert(caption + "\n\n" + text),
    setCheck(command, checked) {
      const was = checks[command];
      checks[command] = checked;
      if (command === Cmd.MovieRecord && was && !checked) saveMovie();  // a finished recording
      showControls();
      showStatus();
      queueMicrotask(askWhatPlays);  // once the firmware waits, it tells what the movie is
    },
    showKey(key, down) { keys[key].button.classList.toggle("down", down); showKey(key); },
    note: (text) => { $("note").textContent = text; },
    language: () => navigator.language || "en",
    // The program reads at most 64 KiB of it: a longer link is refused rather than cut short.
    fragment() {
      if (new TextEncoder().encode(location.hash).length < 65536) return location.hash;
      korvanPage.note("The link is too long to be played (64 KiB at most).");
      return "";
    },
    localTime: () => new Date(),
    addKey(record) {
      const button = document.createElement("button");
      button.className = "key";
      button.title = record.legend + " \u2014 PC key: " + pcKeysOf(record);
      button.setAttribute("aria-label", record.legend);
      button.tabIndex = -1;  // the panel is one stop of Tab; the keyboard works it as a whole
      button.dataset.key = record.index;
      record.button = button;
      keys[record.index] = record;
      panel.appendChild(button);
      button.addEventListener("pointerdown", (e) => pointerDown(e, record.index));
      for (const type of ["pointerup", "pointercancel", "lostpointercapture"])
        button.addEventListener(type, (e) => pointerUp(e));
      button.addEventListener("contextmenu", (e) => e.preventDefault());
      // The keyboard works the instrument, not the button (Enter does not click it again); Tab
      // and Shift+Tab move the focus on, as on any page.
      button.addEventListener("keydown", (e) => { if (e.key !== "Tab") e.preventDefault(); });
      showKey(record.index);
    },
    // The program is up (its main runs): the controls that reach into it work from now on.
    ready(program) {
      module = program;
      window.korvan = program;  // for the page's tests
      for (const b of document.querySelectorAll("button.control")) b.disabled = false;
      fillLineChooser();
      // Where even 1x is wider than half the page (a phone), the panel fits the width at first.
      if (window.innerWidth < 2 * PANEL_WIDTH + 32) fitToWidth();
      else setZoom(1);
      displayChanged = true;  // read at the first wait
      showControls();
      showStatus();
    },
  };

  // --- the panel ---------------------------------------------------------------------------
  function setZoom(z, fit = false) {
    zoom = z;
    fitting = fit;
    panel.style.width = PANEL_WIDTH * z + "px";
    panel.style.height = PANEL_HEIGHT * z + "px";
    face.style.width = PANEL_WIDTH * z + "px";
    face.style.height = PANEL_HEIGHT * z + "px";
    canvas.style.left = LCD_X * z + "px";
    canvas.style.top = LCD_Y * z + "px";
    canvas.style.width = 320 * z + "px";
    canvas.style.height = 240 * z + "px";
    for (const k of keys) {
      const s = k.button.style;
      s.left = k.x * z + "px";
      s.top = k.y * z + "px";
      s.width = k.width * z + "px";
      s.height = k.height * z + "px";
    }
    // A control clicked with the mouse does not keep the focus: the keyboard goes on working the
  // instrument, as it did before the click (a click from the keyboard has no mouse detail).
  for (const b of document.querySelectorAll("button.control"))
    b.addEventListener("click", (e) => { if (e.detail > 0) b.blur(); });
  for (const b of document.querySelectorAll("[data-zoom]"))
      b.setAttribute("aria-pressed", String(b.dataset.zoom === "fit" ? fit : !fit && Number(b.dataset.zoom) === z));
  }

  // The panel as wide as the page allows (at most 3x), pixels as even as that width permits.
  function fitToWidth() {
    const margin = 2 * parseFloat(getComputedStyle(document.body).paddingLeft || "0");
    const room = document.documentElement.clientWidth - margin;
    setZoom(Math.max(0.5, Math.min(3, room / PANEL_WIDTH)), true);
  }
  window.addEventListener("resize", () => { if (fitting) fitToWidth(); });

  // --- the display's text, for screen readers --------------------------------------------------
  // A live region holds the visible text, one line per run; lines that stay are kept, so a
  // screen reader reads what changed. It is read from the program while the firmware waits: when
  // a wait begins after the display changed (in a microtask, once the program has stopped), at
  // most every 100 ms while short waits follow one another (a screen that keeps measuring). No
  // timer of its own: the page wakes only for what the firmware waits for.
  const screenText = $("screen-text");
  let displayChanged = false;
  let lastRead = -Infinity;
  function readDisplayIfChanged(waitMs) {
    if (!displayChanged || !module) return;
    const now = performance.now();
    if (waitMs >= 0 && waitMs < 100 && now - lastRead < 100) return;
    displayChanged = false;
    lastRead = now;
    queueMicrotask(readDisplay);
  }
  function readDisplay() {
    showReveal();
    const lines = lit ? module.UTF8ToString(module._korvan_visible_text()).split("\n").filter((l) => l)
                      : ["The display is dark."];
    const unused = [...screenText.children];
    const wanted = lines.map((line) => {
      const i = unused.findIndex((p) => p.textContent === line);
      if (i >= 0) return unused.splice(i, 1)[0];
      const p = document.createElement("p");
      p.textContent = line;
      return p;
    });
    for (const p of unused) p.remove();
    // In display order; a line already in its place is left alone.
    wanted.forEach((p, i) => {
      if (screenText.children[i] !== p) screenText.insertBefore(p, screenText.children[i] || null);
    });
  }

  function showKey(index) {
    const k = keys[index];
    const picture = KORVAN_ART["key" + (k.button.classList.contains("down") ? k.down : k.up)];
    k.button.style.backgroundImage = picture ? `url(${picture})` : "none";
  }

  function pointerDown(e, index) {
    if (e.button !== 0) return;
    e.preventDefault();
    e.currentTarget.setPointerCapture(e.pointerId);
    if ([...held.values()].includes(index)) return;
    held.set(e.pointerId, index);
    keys[index].button.classList.add("down");
    showKey(index);
    push(Event.ButtonDown, index);
  }

  function pointerUp(e) {
    const index = held.get(e.pointerId);
    if (index === undefined) return;
    held.delete(e.pointerId);
    keys[index].button.classList.remove("down");
    showKey(index);
    push(Event.ButtonUp, index);
  }

  // Another window took the mouse: every held button is let go.
  window.addEventListener("blur", () => {
    for (const [pointer] of [...held]) pointerUp({ pointerId: pointer });
  });

  // --- the PC keyboard -----------------------------------------------------------------------
  const NAMED_KEYS = {
    Backspace: 8, Tab: 9, Enter: 13, Escape: 27, " ": 32, PageUp: 33, PageDown: 34, End: 35,
    Home: 36, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Insert: 45, Delete: 46,
  };
  const KEY_NAMES = { 8: "Backspace", 13: "Enter", 27: "Esc", 33: "Page Up", 34: "Page Down",
                      37: "Left arrow", 38: "Up arrow", 39: "Right arrow", 40: "Down arrow" };

  // The virtual-key code of the instrument's home system for a key of the browser.
  function virtualKeyOf(e) {
    if (/^F([1-9]|1[0-9]|2[0-4])$/.test(e.key)) return 111 + Number(e.key.slice(1));
    if (e.key in NAMED_KEYS) return NAMED_KEYS[e.key];
    const digit = /^(Digit|Numpad)([0-9])$/.exec(e.code);
    if (digit) return (digit[1] === "Numpad" ? 0x60 : 0x30) + Number(digit[2]);
    if (/^[a-z]$/i.test(e.key)) return e.key.toUpperCase().charCodeAt(0);
    return 0;
  }

  function pcKeysOf(k) {
    const names = [];
    if (k.virtualKey) names.push(k.virtualKey >= 112 ? "F" + (k.virtualKey - 111)
                                 : KEY_NAMES[k.virtualKey] || String.fromCharCode(k.virtualKey));
    for (const c of k.characters) if (c) names.push(String.fromCharCode(c));
    return names.join(", ") || "none";
  }

  document.addEventListener("keydown", (e) => {
    if (!module || e.ctrlKey || e.altKey || e.metaKey) return;  // the browser's own shortcuts
    if (e.target instanceof HTMLInputElement) return;
    if ($("reveal-dialog").open) return;  // the open dialog's keys (Esc closes it)
    // A control with the focus (reached with Tab: a click lets the focus go again, below) takes
    // Enter and Space as any button does.
    if (e.target instanceof HTMLButtonElement && e.target.classList.contains("control") &&
        (e.key === "Enter" || e.key === " ")) return;
    const vk = virtualKeyOf(e);
    const character = e.key.length === 1 ? e.key.codePointAt(0) : 0;
    const known = keys.some((k) => (vk && k.virtualKey === vk) ||
                                   (character && k.characters.includes(character)));
    if (!known) return;
    e.preventDefault();  // F1 is not the browser's help, Backspace does not go back
    if (vk) push(Event.PcKey, vk);
    if (character) push(Event.PcCharacter, character);
  });

  // --- the controls --------------------------------------------------------------------------
  function showStatus() {
    if (checks[Cmd.MovieRecord]) statusLine.textContent = "Recording movie \u2014 Record again stops and saves it";
    else if (checks[Cmd.MoviePlay]) statusLine.textContent = "Playing " + playingName() + " \u2014 keys are ignored";
    else statusLine.textContent = lit ? "On \u2014 F12 or the red key switches it off"
                                      : "Off \u2014 press F12 or the red key";
  }

  // What the movie plays, as the desktop program says it. The program is asked only while the
  // firmware waits, never from inside one of its calls.
  let tourPlays = false;
  function askWhatPlays() {
    tourPlays = !!(module && module._korvan_movie_is_tour());
    showStatus();
  }
  function playingName() {
    return tourPlays ? "the built-in tour" : movieName || "KORVANmv.dat";
  }

  function showControls() {
    const recording = !!checks[Cmd.MovieRecord], playing = !!checks[Cmd.MoviePlay];
    $("record").setAttribute("aria-pressed", String(recording));
    $("record").textContent = recording ? "Stop recording" : "Record";
    $("play").setAttribute("aria-pressed", String(playing));
    $("play").textContent = playing ? "Stop playing" : "Play";
    $("play").disabled = recording;
    $("open-movie").disabled = recording || playing;
    $("delete-movie").disabled = recording || playing;
    $("save-movie").disabled = recording;
  }

  function movieBytes() {
    try { return module.FS.readFile(MOVIE); } catch (e) { return null; }
  }

  function download(blob, name) {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  function saveMovie() {
    const bytes = movieBytes();
    if (!bytes || !bytes.length) return korvanPage.note("No movie to save: record one first, or open one.");
    download(new Blob([bytes], { type: "application/octet-stream" }), "KORVANmv.dat");
  }

  // The display at the zoom of the page, every pixel a sharp square.
  function savePicture() {
    const out = document.createElement("canvas");
    const scale = Math.max(1, Math.floor(zoom));  // fit to width saves at the whole factor below
    out.width = 320 * scale;
    out.height = 240 * scale;
    const c = out.getContext("2d");
    c.imageSmoothingEnabled = false;
    c.drawImage(canvas, 0, 0, out.width, out.height);
    out.toBlob((blob) => download(blob, "korvan-display.png"), "image/png");
  }

  async function copyLink() {
    const fragment = module.UTF8ToString(module._korvan_link_fragment());
    const url = location.href.split("#")[0] + "#" + fragment;
    const field = $("link");
    field.value = url;
    field.style.display = "block";
    field.select();
    try {
      await navigator.clipboard.writeText(url);
      korvanPage.note("Link copied: it opens the instrument at this screen.");
    } catch (e) {
      const copied = document.execCommand && document.execCommand("copy");
      korvanPage.note(copied ? "Link copied: it opens the instrument at this screen."
                             : "Copy the link from the field above.");
    }
  }

  // The line chooser: the demonstration values or a preset. Choosing one opens the page afresh on
  // it (a link with "line=NAME"), in the same language, so a link reproduces it.
  function fragmentParts() {
    const parts = new URLSearchParams(location.hash.replace(/^#/, ""));
    return parts;
  }
  function fillLineChooser() {
    const chooser = $("line");
    const presets = module.UTF8ToString(module._korvan_line_presets()).split("\n");
    for (const row of presets) {
      if (!row) continue;
      const [name, title] = row.split("\t");
      const option = document.createElement("option");
      option.value = name;
      option.textContent = title;
      chooser.appendChild(option);
    }
    // An exercise's hidden line, from a link, is named by its seed alone.
    const line = fragmentParts().get("line") || "";
    if (line.startsWith("exercise:")) {
      const option = document.createElement("option");
      option.value = line;
      option.textContent = "Exercise " + line.slice("exercise:".length);
      chooser.appendChild(option);
    }
    chooser.value = line;
    chooser.disabled = false;
  }

  // Reveal: shown while an exercise's hidden line is connected (the program connects a link's
  // line once it starts, so it is asked again whenever the display is read). Its text names the
  // line and compares each saved fault distance with the fault's place.
  function revealText() {
    return module ? module.UTF8ToString(module._korvan_exercise_reveal()) : "";
  }
  function showReveal() {
    $("reveal").hidden = revealText() === "";
  }
  function reveal() {
    const text = revealText();
    if (!text) return showReveal();
    $("reveal-text").textContent = text;
    $("reveal-dialog").showModal();
  }
  function chooseLine() {
    const parts = new URLSearchParams();
    const lang = fragmentParts().get("lang");
    if (lang) parts.set("lang", lang);
    if ($("line").value.startsWith("file:")) return;  // already measured
    if ($("line").value) parts.set("line", $("line").value);
    // A new fragment opens the page afresh (hashchange); the same one (a line file was measured
    // and the demonstration values are chosen again) needs the reload itself.
    if (location.hash.replace(/^#/, "") === parts.toString()) location.reload();
    else location.hash = parts.toString();
  }

  // A line file from the PC: measured at once, in this page only (a link cannot carry a file).
  async function openLineFile(e) {
    const file = e.target.files[0];
    e.target.value = "";
    if (!file) return;
    if (file.size > 1 << 20) return korvanPage.note(file.name + ": not a line file (at most 1 MB)");
    module.FS.writeFile("/line.toml", new Uint8Array(await file.arrayBuffer()));
    module.FS.writeFile("/line.name", file.name);
    const problem = module.UTF8ToString(module._korvan_connect_line_file());
    if (problem) return korvanPage.note(problem);
    const chooser = $("line");
    let option = chooser.querySelector("option[data-file]");
    if (!option) {
      option = document.createElement("option");
      option.dataset.file = "";
      chooser.appendChild(option);
    }
    option.value = "file:" + file.name;
    option.textContent = file.name;
    chooser.value = option.value;
    showReveal();
    korvanPage.note("Measuring the line of " + file.name + ".");
  }

  function keyboardHelp() {
    window.alert("Keyboard\n\n" + keys.map((k) => k.legend + ":  " + pcKeysOf(k)).join("\n"));
  }

  // A control clicked with the mouse does not keep the focus: the keyboard goes on working the
  // instrument, as it did before the click (a click from the keyboard has no mouse detail).
  for (const b of document.querySelectorAll("button.control"))
    b.addEventListener("click", (e) => { if (e.detail > 0) b.blur(); });
  for (const b of document.querySelectorAll("[data-zoom]"))
    b.addEventListener("click", () => b.dataset.zoom === "fit" ? fitToWidth() : setZoom(Number(b.dataset.zoom)));
  $("save").addEventListener("click", savePicture);
  $("copy-link").addEventListener("click", copyLink);
  $("record").addEventListener("click", () => push(Event.Command, Cmd.MovieRecord));
  $("play").addEventListener("click", () => push(Event.Command, Cmd.MoviePlay));
  $("delete-movie").addEventListener("click", () => push(Event.Command, Cmd.MovieDelete));
  $("save-movie").addEventListener("click", saveMovie);
  $("open-movie").addEventListener("click", () => $("movie-file").click());
  $("movie-file").addEventListener("change", async (e) => {
    const file = e.target.files[0];
    e.target.value = "";
    if (!file) return;
    module.FS.writeFile(MOVIE, new Uint8Array(await file.arrayBuffer()));
    movieName = file.name;
    korvanPage.note("Playing " + file.name + ".");
    push(Event.Command, Cmd.MoviePlay);
  });
  // Setup files picked here lie on the instrument's USB stick, in KORVAN/SETUP, for PARAMETER
  // SET: FROM USB STICK TO KORVAN to list and load.
  $("put-setups").addEventListener("click", () => $("setup-files").click());
  $("setup-files").addEventListener("change", async (e) => {
    const files = Array.from(e.target.files);
    e.target.value = "";
    if (!files.length) return;
    for (const path of ["/usb", "/usb/KORVAN", "/usb/KORVAN/SETUP"]) {
      try { module.FS.mkdir(path); } catch (error) { /* there already */ }
    }
    for (const file of files) {
      const name = file.name.replace(/[^A-Za-z0-9._-]/g, "_").replace(/^\./, "_");
      module.FS.writeFile("/usb/KORVAN/SETUP/" + name, new Uint8Array(await file.arrayBuffer()));
    }
    korvanPage.note(files.length + " setup file(s) on the USB stick: USB STICK, PARAMETER SET: " +
                    "FROM USB STICK TO KORVAN loads them.");
  });
  $("keyboard").addEventListener("click", keyboardHelp);
  $("line").addEventListener("change", chooseLine);
  $("open-line").addEventListener("click", () => $("line-file").click());
  $("line-file").addEventListener("change", openLineFile);
  $("reveal").addEventListener("click", reveal);
  $("about").addEventListener("click", () => push(Event.Command, Cmd.About));
  // Another link pasted into the address bar of this page opens it afresh.
  window.addEventListener("hashchange", () => location.reload());

  face.src = KORVAN_ART.bkgnd;
  for (const b of document.querySelectorAll("button.control")) b.disabled = true;
  // The program did not start, or stopped: the status line says why, beside a panel of its size.
  const stopped = (text) => {
    if (!module) setZoom(1);
    statusLine.textContent = text;
    $("note").textContent = text;
  };
  const failed = (what) => stopped("The instrument stopped in this browser: " + what);

  // The program's WebAssembly is compiled while the page is still being read: the single file
  // inflates the copy it carries inside, the page of a web server fetches korvan.wasm beside itself
  // (window.korvanWasm, begun by a script that comes before this one).
  function instantiateWasm(imports, receive) {
    window.korvanWasm
      .then((compiled) => WebAssembly.instantiate(compiled, imports)
        .then((instance) => receive(instance, compiled)))
      .catch((e) => {
        if (location.protocol !== "file:" || window.korvanWasmInside) return failed(e);
        stopped("This page fetches korvan.wasm from its web server. From disk, open the single file " +
                "korvan-demo.html instead (it carries the program inside).");
      });
    return {};
  }

  try {
    KorvanModule({
      korvanPage,
      instantiateWasm,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: failed,
    });
  } catch (e) {
    failed(e);
    throw e;
  }
})();
