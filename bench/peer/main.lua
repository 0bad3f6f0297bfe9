-- A menu comparable to the app's main menu, drawn afresh every frame at 60 Hz:
-- a sky, hills, a title and seven rounded buttons, each with a Latin and an
-- Arabic label, scaled from 800 x 480 to the window. After a warm-up it
-- measures itself the way the app's benchmark does (all-thread CPU from
-- /proc/self/stat, wall time from before drawing to after presenting, peak
-- memory from /proc/self/status) and prints one line:
--   peer cpu_s=S seconds=T presents=N draw_wall_ms=W peak_mb=M
-- love bench/peer SECONDS LATIN_FONT ARABIC_FONT

local seconds, warmup = 5, 1.5
local latinPath, arabicPath
local fonts = {}

local function readFile(path)
    local f = path and io.open(path, "rb")
    if not f then return nil end
    local data = f:read("*a")
    f:close()
    return data
end

local function font(path, size)
    local bytes = readFile(path)
    if not bytes then return love.graphics.newFont(size) end
    return love.graphics.newFont(love.filesystem.newFileData(bytes, path:match("[^/]+$")), size)
end

local function cpuSeconds()
    local stat = readFile("/proc/self/stat") or ""
    local rest = stat:match("%) (.*)$") or ""
    local fields = {}
    for v in rest:gmatch("%S+") do fields[#fields + 1] = v end
    -- After the name: state is field 3, utime field 14, stime field 15.
    return ((tonumber(fields[12]) or 0) + (tonumber(fields[13]) or 0)) / 100
end

local function peakMb()
    local status = readFile("/proc/self/status") or ""
    return (tonumber(status:match("VmHWM:%s+(%d+)")) or 0) / 1024
end

function love.load(args)
    seconds = tonumber(args[1]) or seconds
    latinPath, arabicPath = args[2], args[3]
    fonts.title = font(latinPath, 56)
    fonts.big = font(latinPath, 26)
    fonts.small = font(latinPath, 14)
    fonts.arabic = font(arabicPath, 30)
    fonts.arabicSmall = font(arabicPath, 18)
end

local buttons = {
    {250, 150, 170, 200, {0.23, 0.48, 0.95}, "Belajar", "تَعَلَّمْ"},
    {430, 150, 170, 200, {0.95, 0.36, 0.36}, "Bermain", "اِلْعَبْ"},
    {610, 150, 170, 200, {0.13, 0.72, 0.62}, "Safari", "سَفَرٌ"},
    {250, 392, 72, 72, {0.98, 0.62, 0.15}, "Info", "عَنْ"},
    {340, 392, 72, 72, {0.55, 0.35, 0.85}, "Apps", "بَرَامِج"},
    {430, 392, 72, 72, {0.20, 0.55, 0.95}, "Suka", "حُبّ"},
    {520, 392, 72, 72, {0.25, 0.75, 0.55}, "Balon", "بَالُون"},
}

function love.draw()
    local w, h = love.graphics.getDimensions()
    local k = math.min(w / 800, h / 480)
    love.graphics.push()
    love.graphics.translate((w - 800 * k) / 2, (h - 480 * k) / 2)
    love.graphics.scale(k)
    love.graphics.setColor(0.55, 0.83, 0.97)
    love.graphics.rectangle("fill", 0, 0, 800, 480)
    love.graphics.setColor(0.70, 0.90, 0.55)
    love.graphics.ellipse("fill", 200, 470, 420, 120)
    love.graphics.ellipse("fill", 650, 480, 380, 110)
    love.graphics.setColor(1, 0.85, 0.25)
    love.graphics.circle("fill", 60, 50, 36)
    love.graphics.setFont(fonts.title)
    love.graphics.setColor(0.95, 0.45, 0.45)
    love.graphics.printf("Tolvenira", 230, 30, 340, "center")
    for _, b in ipairs(buttons) do
        local x, y, bw, bh, c = b[1], b[2], b[3], b[4], b[5]
        local big = bh > 100
        love.graphics.setColor(0.16, 0.18, 0.26)
        love.graphics.rectangle("fill", x - 3, y - 3, bw + 6, bh + 6, 22, 22)
        love.graphics.setColor(c)
        love.graphics.rectangle("fill", x, y, bw, bh, 20, 20)
        love.graphics.setColor(1, 1, 1, 0.25)
        love.graphics.rectangle("fill", x + 10, y + 8, bw - 20, bh * 0.3, 14, 14)
        love.graphics.setColor(1, 1, 1)
        love.graphics.setFont(big and fonts.arabic or fonts.arabicSmall)
        love.graphics.printf(b[7], x, y + (big and 60 or 12), bw, "center")
        love.graphics.setFont(big and fonts.big or fonts.small)
        love.graphics.printf(b[6], x, y + (big and 145 or 48), bw, "center")
    end
    love.graphics.pop()
end

function love.run()
    love.load(love.arg.parseGameArguments(arg), arg)
    love.timer.step()
    local period = 1 / 60
    local start = love.timer.getTime()
    local nextAt = start
    local t0, cpu0, frames, drawWall
    return function()
        love.event.pump()
        for name in love.event.poll() do
            if name == "quit" then return 0 end
        end
        local now = love.timer.getTime()
        if not t0 and now - start >= warmup then
            t0, cpu0, frames, drawWall = now, cpuSeconds(), 0, 0
        end
        if t0 and now - t0 >= seconds then
            io.stdout:write(string.format("peer cpu_s=%.3f seconds=%.3f presents=%d draw_wall_ms=%.3f peak_mb=%.1f\n",
                cpuSeconds() - cpu0, now - t0, frames, frames > 0 and drawWall * 1000 / frames or 0, peakMb()))
            io.stdout:flush()
            return 0
        end
        local d0 = love.timer.getTime()
        love.graphics.origin()
        love.graphics.clear(0.99, 0.95, 0.84)
        love.draw()
        love.graphics.present()
        if t0 then
            drawWall = drawWall + (love.timer.getTime() - d0)
            frames = frames + 1
        end
        nextAt = nextAt + period
        local wait = nextAt - love.timer.getTime()
        if wait > 0 then love.timer.sleep(wait) else nextAt = love.timer.getTime() end
    end
end
