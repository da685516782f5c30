-- For the HTML guide, a page read at any width: where a line of code may
-- break. A code span breaks only at its spaces, never inside an option's
-- name (--include) or after the hyphen that starts it; a long path, also
-- after its separators. In a code block, text in double quotes (a path with
-- spaces) never breaks, since a quote must close on its line; a line of
-- output that wraps goes on indented, so that it is still seen as one line.
local function escaped(text)
  return (text:gsub("&", "&amp;"):gsub("<", "&lt;"):gsub(">", "&gt;"))
end

-- A path this long may break after a separator; shorter words never break.
local longWord = 30

local function word(text)
  local html = escaped(text)
  if utf8.len(text) >= longWord and not text:match("^%-") then
    html = html:gsub("([/\\])", "%1<wbr>")
  end
  return '<span class="word">' .. html .. "</span>"
end

function Code(code)
  local words = {}
  for piece in code.text:gmatch("%S+") do
    table.insert(words, word(piece))
  end
  return pandoc.RawInline("html", "<code>" .. table.concat(words, " ") .. "</code>")
end

-- Text in double quotes as one piece that does not break.
local function withQuotesWhole(line)
  local html, at = "", 1
  while true do
    local open = line:find('"', at, true)
    local close = open and line:find('"', open + 1, true)
    if not close then
      return html .. escaped(line:sub(at))
    end
    html = html .. escaped(line:sub(at, open - 1)) .. '<span class="quoted">' ..
           escaped(line:sub(open, close)) .. "</span>"
    at = close + 1
  end
end

function CodeBlock(block)
  local output = block.classes:includes("output") or block.classes:includes("log")
  local lines = {}
  for line in (block.text .. "\n"):gmatch("(.-)\n") do
    if output then
      table.insert(lines, '<span class="line">' .. escaped(line) .. "</span>")
    else
      table.insert(lines, withQuotesWhole(line))
    end
  end
  local class = output and ' class="output"' or ""
  -- An output's lines are blocks of their own; a command's keep their breaks.
  return pandoc.RawBlock("html", "<pre" .. class .. "><code>" ..
    table.concat(lines, output and "" or "\n") .. "</code></pre>")
end
