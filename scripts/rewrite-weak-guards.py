#!/usr/bin/env python3
"""Rewrites hand-written weak guards into weakGuard() and member-pointer targets.

Handles the uniform shapes only and leaves anything else as it stands, listed
so that a person can take it:

    std::weak_ptr<X> weak = self();
    ... [weak, a](args) { if (auto s = weak.lock()) s->f(a); } ...
    ... [weak](args) { auto s = weak.lock(); if (!s || !ok) return; ...body... } ...
    ... [weak](args) { toast(); if (auto s = weak.lock()) s->f(); } ...

become

    ... weakGuard(self(), [this, a](args) { f(a); }) ...
    ... weakGuard(self(), [this](args) { if (!ok) return; ...body... }) ...
    ... [ifAlive = weakGuard(self(), [this] { f(); })](args) { toast(); ifAlive(); } ...

so that work done whatever happened to the owner stays outside the guard. A
control's or recogniser's whole action (`addAction`/`addTarget(weak, ...)`
whose body is one call of a member) becomes `addTarget(owner, &X::member)`.
When the owner is another object (a local `view`), its pointer is captured
beside the guard: `weakGuard(view, [v = view.get()] { v->f(); })`.

Usage: rewrite-weak-guards.py [--no-target FILE:LINE ...] FILE...
"""
import re
import sys

INCLUDE = '#include "platform/foundation/WeakGuard.h"'

SELFISH_CALL = re.compile(
    r'(?:self|\w+Self|shared\w*|shared_from_this)\(\)'
    r'|std::static_pointer_cast<\w+>\((?:self|\w+Self|shared\w*|shared_from_this)\(\)\)')


def skip_literal(text, i):
    """If text[i] opens a string, char literal or comment, return the index after it."""
    c = text[i]
    if c == '/' and text.startswith('//', i):
        j = text.find('\n', i)
        return len(text) if j < 0 else j
    if c == '/' and text.startswith('/*', i):
        j = text.find('*/', i + 2)
        return len(text) if j < 0 else j + 2
    if c in '"\'':
        # Skip digit separators such as 1'000.
        if c == "'" and i > 0 and text[i - 1].isalnum() and text[i - 1] != 'u' and text[i - 1] != 'L':
            if text[i - 1].isdigit():
                return None
        j = i + 1
        while j < len(text):
            if text[j] == '\\':
                j += 2
                continue
            if text[j] == c:
                return j + 1
            j += 1
        return len(text)
    return None


def match_close(text, i):
    """Index of the bracket closing the one at text[i]."""
    pairs = {'(': ')', '[': ']', '{': '}'}
    stack = [pairs[text[i]]]
    j = i + 1
    while j < len(text):
        k = skip_literal(text, j)
        if k is not None:
            j = k
            continue
        c = text[j]
        if c in pairs:
            stack.append(pairs[c])
        elif c in ')]}':
            if not stack or stack[-1] != c:
                return -1
            stack.pop()
            if not stack:
                return j
        j += 1
    return -1


def block_end(text, i):
    """End of the block enclosing position i."""
    depth = 0
    j = i
    while j < len(text):
        k = skip_literal(text, j)
        if k is not None:
            j = k
            continue
        c = text[j]
        if c == '{':
            depth += 1
        elif c == '}':
            depth -= 1
            if depth < 0:
                return j
        j += 1
    return len(text)


def top_level_semicolons(s):
    n = 0
    depth = 0
    j = 0
    while j < len(s):
        k = skip_literal(s, j)
        if k is not None:
            j = k
            continue
        c = s[j]
        if c in '([{':
            depth += 1
        elif c in ')]}':
            depth -= 1
        elif c == ';' and depth == 0:
            n += 1
        j += 1
    return n


FUNC_RE = re.compile(r'^[A-Za-z][^\n;]*?\b(\w+)::(~?\w+)\(', re.M)


def enclosing_function(text, pos):
    last = None
    for m in FUNC_RE.finditer(text, 0, pos):
        last = m
    return last


def header_for(path):
    return re.sub(r'\.cpp$', '.h', path)


def is_static_method(path, cls, method):
    try:
        h = open(header_for(path), encoding='utf-8').read()
    except OSError:
        return method == 'create'
    return re.search(r'\bstatic\b[^;{]*\b' + re.escape(method) + r'\(', h) is not None


def strip_guard(body):
    """Returns (name or None, new body) or None when the body is not a uniform shape."""
    m = re.match(r'(\s*)if \(auto (\w+) = weak\.lock\(\)\)\s*', body)
    if m:
        lead, name = m.group(1), m.group(2)
        rest = body[m.end():]
        stripped = rest.rstrip()
        if stripped.startswith('{'):
            close = match_close(rest, 0)
            if close < 0 or rest[close + 1:].strip():
                return None
            inner = rest[1:close]
            if '\n' not in inner:
                return name, lead + inner.strip() + ' '
            lines = [l[4:] if l.startswith('    ') else l for l in inner.strip('\n').split('\n')]
            return name, lead + '\n'.join(lines).strip() + rest[close + 1:]
        if not stripped.endswith(';') or top_level_semicolons(stripped) != 1:
            return None
        if re.match(r'(if|for|while|switch|do)\b', stripped):
            return None
        return name, lead + rest
    m = re.match(r'(\s*)(?:const )?auto (\w+) = weak\.lock\(\);\s*if \(!\2\) return(?: \{\}| false)?;', body)
    if m:
        lead, name = m.group(1), m.group(2)
        rest = body[m.end():]
        rest = re.sub(r'^[ \t]*\n', '', rest, count=1)
        nl = lead.rfind('\n')
        if nl >= 0 and rest.startswith((' ', '\t')):
            lead = lead[:nl + 1]
        return name, lead + rest
    g = strip_checked_lock(body) or strip_lock_operand(body)
    if g:
        return g
    m = re.match(r'(\s*)if \(!weak\.lock\(\)\) return;', body)
    if m:
        lead = m.group(1)
        rest = body[m.end():]
        rest = re.sub(r'^[ \t]*\n', '', rest, count=1)
        nl = lead.rfind('\n')
        if nl >= 0 and rest.startswith((' ', '\t')):
            lead = lead[:nl + 1]
        return None, lead + rest
    return None


def top_level_has(s, tokens):
    depth = 0
    j = 0
    while j < len(s):
        k = skip_literal(s, j)
        if k is not None:
            j = k
            continue
        c = s[j]
        if c in '([{':
            depth += 1
        elif c in ')]}':
            depth -= 1
        elif depth == 0 and any(s.startswith(t, j) for t in tokens):
            return True
        j += 1
    return False


def split_top(s, op):
    parts = []
    depth = 0
    j = 0
    start = 0
    while j < len(s):
        k = skip_literal(s, j)
        if k is not None:
            j = k
            continue
        c = s[j]
        if c in '([{':
            depth += 1
        elif c in ')]}':
            depth -= 1
        elif depth == 0 and s.startswith(op, j):
            parts.append(s[start:j].strip())
            j += len(op)
            start = j
            continue
        j += 1
    parts.append(s[start:].strip())
    return parts


def strip_lock_operand(body):
    """`if (a || !weak.lock()) return;` as the first statement."""
    m = re.match(r'(\s*(?://[^\n]*\s*)*)if \(', body)
    if not m:
        return None
    open_at = m.end() - 1
    close = match_close(body, open_at)
    if close < 0:
        return None
    cond = ' '.join(body[open_at + 1:close].split())
    ors = split_top(cond, '||')
    if '!weak.lock()' not in ors or top_level_has(cond, ['?']):
        return None
    if not re.match(r'\s*return;', body[close + 1:]):
        return None
    remaining = ' || '.join(x for x in ors if x != '!weak.lock()')
    return None, body[:open_at + 1] + remaining + body[close:]


def single_statement(rest):
    """True when `rest` is one statement running to the end of the body."""
    stripped = rest.strip()
    if stripped.startswith('{'):
        close = match_close(stripped, 0)
        return close == len(stripped) - 1
    if not stripped.endswith(';') or top_level_semicolons(stripped) != 1:
        return False
    return not re.match(r'(if|for|while|switch|do|return|else)\b', stripped)


def strip_checked_lock(body):
    """`auto s = weak.lock();` then side-effect-free lines, then a check of `s`."""
    body = re.sub(r'^(\s*)if \(auto (\w+) = weak\.lock\(\); \2 && ', r'\1auto \2 = weak.lock();\1if (\2 && ', body)
    m = re.match(r'(\s*)(?:const )?auto (\w+) = weak\.lock\(\);', body)
    if not m:
        return None
    lead, name = m.group(1), m.group(2)
    nl = lead.rfind('\n')
    indent = lead[nl:] if nl >= 0 else '\n' + lead
    rest = body[m.end():]
    pre = ''
    while True:
        pm = re.match(r'\s*(//[^\n]*|(?:const )?(?:auto\*?|auto&|QString) \w+ = [^;]*;)', rest)
        if not pm:
            break
        if re.search(r'\b' + re.escape(name) + r'\b', pm.group(1)):
            return None
        pre += indent + pm.group(1)
        rest = rest[pm.end():]
    cm = re.match(r'\s*if \(', rest)
    if not cm:
        return None
    open_at = cm.end() - 1
    close = match_close(rest, open_at)
    if close < 0:
        return None
    cond = ' '.join(rest[open_at + 1:close].split())
    after = rest[close + 1:]
    ors = split_top(cond, '||')
    if ('!' + name) in ors:
        rm = re.match(r'\s*return(?: \{\}| false)?;', after)
        if not rm:
            return None
        remaining = ' || '.join(x for x in ors if x != '!' + name)
        if top_level_has(remaining, ['?']):
            return None
        tail = re.sub(r'^[ \t]*\n', '', after[rm.end():], count=1)
        out = pre + (indent + 'if (' + remaining + ') return;' if remaining else '')
        if tail.startswith((' ', '\t')):
            tail = '\n' + tail
        return name, out + tail if out else lead[:nl + 1] + tail.lstrip('\n')
    ands = split_top(cond, '&&')
    if name in ands:
        remaining = ' && '.join(x for x in ands if x != name)
        if top_level_has(remaining, ['||', '?']):
            return None
        if not single_statement(after):
            return None
        stmt = after.strip()
        out = pre + indent + ('if (' + remaining + ') ' if remaining else '') + stmt
        return name, out + after[len(after.rstrip()):]
    return None


IDENT = re.compile(r'(?<![\w.>:])([A-Za-z_]\w*)')


def code_map(body, fn):
    """Applies fn to the code of body, leaving comments and literals as they are."""
    out = []
    start = 0
    j = 0
    while j < len(body):
        k = skip_literal(body, j)
        if k is not None:
            out.append(fn(body[start:j]))
            out.append(body[j:k])
            start = j = k
            continue
        j += 1
    out.append(fn(body[start:]))
    return ''.join(out)


def code_only(body):
    return ''.join(split_code(body))


def split_code(body):
    start = 0
    j = 0
    while j < len(body):
        k = skip_literal(body, j)
        if k is not None:
            yield body[start:j]
            yield ' '
            start = j = k
            continue
        j += 1
    yield body[start:]


def rewrite_foreign_body(name, body):
    """The locked pointer becomes a plain one captured beside the guard."""
    if re.search(r'\bweak\b', body):
        return None
    if name is None:
        return body, False
    for m in re.finditer(r'\[([^\[\]]*)\]\s*[({]', body):
        items = [x.strip() for x in m.group(1).split(',')]
        if any(re.fullmatch(r'&?' + re.escape(name) + r'(\s*=.*)?', x) for x in items) or '=' in items or '&' in items:
            return None
    own = r'(?<![\w.>:])' + re.escape(name)
    bare = []

    def convert(c):
        c = re.sub(own + r'\.get\(\)', name, c)
        rest = re.sub(own + r'->', ' ', c)
        rest = re.sub(r'(?<![\w.>:])\*' + re.escape(name) + r'\b', ' ', rest)
        if re.search(own + r'\b', rest):
            bare.append(True)
        return c

    out = code_map(body, convert)
    if bare:
        return None
    return out, True


def rewrite_body(name, body, params, self_expr):
    """Turns `name->x` into member access. None when the body needs a hand."""
    if re.search(r'\bweak\b', body):
        return None
    if name is None:
        return body, False
    # The locked pointer handed to a nested lambda: leave that to a person.
    for m in re.finditer(r'\[([^\[\]]*)\]\s*[({]', body):
        items = [x.strip() for x in m.group(1).split(',')]
        if any(re.fullmatch(r'&?' + re.escape(name) + r'(\s*=.*)?', x) for x in items) or '=' in items:
            return None
    own = r'(?<![\w.>:])' + re.escape(name)
    code = code_only(body)
    members = set(re.findall(own + r'->(\w+)', code))
    others = re.sub(own + r'->\w+', ' ', code) + ' ' + params
    free = set(IDENT.findall(others))
    used = bool(re.search(own + r'\b', code))

    def member(m):
        n = m.group(1)
        return ('this->' + n) if n in free else n

    bare = []

    def convert(c):
        c = re.sub(own + r'->(\w+)', member, c)
        c = re.sub(own + r'\.get\(\)', 'this', c)
        c = re.sub(r'\(\*' + re.escape(name) + r'\)\.', 'this->', c)
        c = re.sub(r'(?<![\w.>:])\*' + re.escape(name) + r'\b', '*this', c)
        if re.search(own + r'\b', c):
            bare.append(True)
            if self_expr:
                c = re.sub(own + r'\b', self_expr, c)
        return c

    out = code_map(body, convert)
    if bare and not self_expr:
        return None
    return out, used


def parse_lambda(text, lb):
    """lb: index of '[' of a lambda. Returns dict or None."""
    rb = match_close(text, lb)
    if rb < 0:
        return None
    j = rb + 1
    while text[j] in ' \t\n':
        j += 1
    params = ''
    ps = pe = None
    if text[j] == '(':
        pe = match_close(text, j)
        ps = j
        params = text[j + 1:pe]
        j = pe + 1
    trailer_start = j
    while j < len(text) and text[j] != '{':
        if text[j] in ';()[]}':
            return None
        j += 1
    trailer = text[trailer_start:j]
    if not re.fullmatch(r'\s*(mutable\s*)?(noexcept\s*)?(->\s*[\w:<>, ]+\s*)?', trailer):
        return None
    be = match_close(text, j)
    if be < 0:
        return None
    return dict(lb=lb, rb=rb, caps=text[lb + 1:rb], params=params, ps=ps, pe=pe,
                bs=j, be=be, body=text[j + 1:be])


def add_include(text):
    if INCLUDE in text:
        return text
    lines = text.split('\n')
    inc = [i for i, l in enumerate(lines) if l.startswith('#include "')]
    if not inc:
        return INCLUDE + '\n' + text
    # Skip the file's own header when it stands alone.
    rest = inc[1:] if len(inc) > 1 and inc[1] != inc[0] + 1 else inc
    if inc[0] == 0 and len(inc) == 1:
        lines[1:1] = ['', INCLUDE]
        return '\n'.join(lines)
    block = rest if rest else inc
    for i in block:
        if lines[i] > INCLUDE:
            lines.insert(i, INCLUDE)
            return '\n'.join(lines)
    lines.insert(block[-1] + 1, INCLUDE)
    return '\n'.join(lines)


def match_open_back(text, i):
    """Index of the '(' matching the ')' at text[i], scanning back (no literals)."""
    depth = 0
    for j in range(i, -1, -1):
        if text[j] == ')':
            depth += 1
        elif text[j] == '(':
            depth -= 1
            if depth == 0:
                return j
    return -1


def inside_lambda(text, start, pos):
    """True when pos lies in the body of a lambda that opens after start."""
    opens = []
    j = start
    while j < pos:
        k = skip_literal(text, j)
        if k is not None:
            j = k
            continue
        if text[j] == '{':
            opens.append(j)
        elif text[j] == '}' and opens:
            opens.pop()
        j += 1
    for o in opens:
        before = text[:o].rstrip()
        before = re.sub(r'(mutable|noexcept)$', '', before).rstrip()
        if before.endswith(')'):
            b = match_open_back(before, len(before) - 1)
            if b < 0:
                continue
            before = before[:b].rstrip()
        if before.endswith(']'):
            lb = before.rfind('[')
            items = [x.strip() for x in before[lb + 1:-1].split(',')]
            # A lambda that runs in place and sees this is no obstacle.
            if 'weak' in items or not any(x in ('&', 'this', '=') for x in items):
                return True
    return False


def simplify_owner(expr):
    if not expr:
        return None
    m = re.fullmatch(r'std::static_pointer_cast<\w+>\(((?:shared_from_this|sharedView)\(\))\)', expr)
    return m.group(1) if m else expr


def convert_nested(body, owner, self_expr):
    """Body with its weak-capturing lambdas turned into guarded ones; None if one cannot be."""
    pos = 0
    while True:
        m = re.compile(r'\[([^\[\]]*)\]').search(body, pos)
        if not m:
            return body
        items = [x.strip() for x in m.group(1).split(',')]
        if 'weak' not in items:
            pos = m.end()
            continue
        if not owner:
            return None
        lam = parse_lambda(body, m.start())
        if not lam:
            return None
        inner = convert_nested(lam['body'], owner, self_expr)
        if inner is None:
            return None
        g = strip_guard(inner)
        if not g:
            return None
        name, newbody = g
        r = rewrite_body(name, newbody, lam['params'], self_expr)
        if not r:
            return None
        newbody, uses = r
        caps = [x for x in items if x != 'weak']
        if uses:
            caps.insert(1 if caps and caps[0] == '&' else 0, 'this')
        head = '[' + ', '.join(caps) + ']' + body[lam['rb'] + 1:lam['bs'] + 1]
        replacement = 'weakGuard(' + owner + ', ' + head + newbody + '})'
        body = body[:m.start()] + replacement + body[lam['be'] + 1:]
        pos = m.start() + len(replacement)


def split_guard(lam, items, owner, self_expr):
    """Work that runs whatever happened, then the guarded rest:

        [weak, a](int n) { toast(); if (auto s = weak.lock()) s->f(n); }

    becomes

        [a, ifAlive = weakGuard(self(), [this](int n) { f(n); })](int n) { toast(); ifAlive(n); }
    """
    body = lam['body']
    lm = None
    for lm in re.finditer(r'\n([ \t]*)(?:(?:const )?auto \w+ = weak\.lock\(\);|if \(auto \w+ = weak\.lock\(\)\))', body):
        break
    if not lm:
        return None
    pre, suffix = body[:lm.start()], body[lm.start():]
    if re.search(r'\bweak\b', pre) or 'ifAlive' in body or re.search(r'\bthis\b|weakGuard\(', code_only(pre)):
        return None
    # The lock must sit at the body's own level.
    depth = 0
    for seg in split_code(pre):
        depth += seg.count('{') + seg.count('(') - seg.count('}') - seg.count(')')
    if depth != 0:
        return None
    post = ''
    g = strip_guard(suffix)
    if not g:
        # One guarded statement in the middle.
        im = re.match(r'(\s*)if \(auto (\w+) = weak\.lock\(\)\)\s*', suffix)
        if not im:
            return None
        j = im.end()
        if suffix[j] == '{':
            e = match_close(suffix, j)
        else:
            e = j
            depth = 0
            while e < len(suffix):
                k = skip_literal(suffix, e)
                if k is not None:
                    e = k
                    continue
                c = suffix[e]
                if c in '([{':
                    depth += 1
                elif c in ')]}':
                    depth -= 1
                elif c == ';' and depth == 0:
                    break
                e += 1
        if e < 0 or e >= len(suffix):
            return None
        stmt = suffix[j:e + 1]
        if re.match(r'\s*else\b', suffix[e + 1:]) or re.match(r'(if|for|while|return)\b', stmt):
            return None
        post = suffix[e + 1:]
        if re.search(r'\bweak\b|\bthis\b|weakGuard\(', code_only(post)) or re.search(r'\b' + im.group(2) + r'\b', code_only(post)):
            return None
        g = (im.group(2), im.group(1) + stmt)
    name, rest = g
    params = lam['params'].strip()
    names = []
    if params:
        for p in split_top(params, ','):
            pm = re.search(r'(\w+)\s*$', p)
            if not pm or re.fullmatch(r'.*[&*>]\s*|\w+', p.strip()) and not re.search(r'[\w>&*]\s+\w+$', p.strip()):
                continue
            names.append((p.strip(), pm.group(1)))
    code_rest = code_only(rest)
    # Locals made before the lock and used after it stay with a person.
    for dm in re.finditer(r'\b(\w+)\s*(?:=(?!=)|\{|\((?=[^)]*\)\s*;))|:\s*(?=\w)', code_only(pre)):
        if not dm.group(1):
            continue
        if re.search(r'\b' + dm.group(1) + r'\b', code_rest):
            return None
    r = rewrite_body(name, rest, params, self_expr)
    if not r:
        return None
    rest, uses = r
    caps = [x for x in items if x != 'weak']
    inner_caps = [x for x in caps if re.search(r'\b' + re.escape(x.split('=')[0].strip().lstrip('&')) + r'\b', code_only(rest))]
    outer_caps = [x for x in caps if re.search(r'\b' + re.escape(x.split('=')[0].strip().lstrip('&')) + r'\b', code_only(pre + post))]
    if any(x in ('&', '=') for x in caps):
        return None
    if uses:
        inner_caps.insert(0, 'this')
    used = [(decl, n) for decl, n in names if re.search(r'\b' + n + r'\b', code_only(rest))]
    inner_params = ', '.join(decl for decl, _ in used)
    trailer = re.sub(r'\s+', ' ', lam_trailer(lam)).strip()
    inner = ('weakGuard(' + owner + ', [' + ', '.join(inner_caps) + ']' + ('(' + inner_params + ')' if inner_params else '') + ' {'
             + rest.rstrip() + '\n' + lead_of(pre) + '})')
    call = 'ifAlive(' + ', '.join(n for _, n in used) + ');'
    outer = ('[' + ', '.join(outer_caps + ['ifAlive = ' + inner]) + ']'
             + ('(' + lam['params'] + ')' if lam['ps'] is not None else '') + (' ' + trailer if trailer else '') + ' {'
             + pre.rstrip() + '\n' + lead_of(pre) + call + (post.rstrip() if post else '') + body[len(body.rstrip()):] + '}')
    return outer


def lam_trailer(lam):
    return ''


def lead_of(pre):
    m = re.search(r'\n([ \t]*)\S', pre)
    return m.group(1) if m else '    '


def line_of(text, pos):
    return text.count('\n', 0, pos) + 1


def process(path, no_target, report):
    text = open(path, encoding='utf-8').read()
    original = text
    decls = list(re.finditer(r'^([ \t]*)std::weak_ptr<(\w+)> weak\s*=\s*([^;]+?);[ \t]*\n', text, re.M))
    for d in reversed(decls):
        owner = ' '.join(d.group(3).split())
        func = enclosing_function(text, d.start())
        decl_line = line_of(text, d.start())
        if not func:
            report.append(f'{path}:{decl_line}: no enclosing function')
            continue
        cls, method = func.group(1), func.group(2)
        selfish = SELFISH_CALL.fullmatch(owner)
        self_expr = owner if selfish else None
        if owner == 'weak_from_this()':
            selfish, self_expr = True, 'shared_from_this()'
        guard_owner = owner
        if not selfish and re.fullmatch(r'\w+', owner):
            body_before = text[func.start():d.start()]
            lm = None
            for lm in re.finditer(r'(?:const )?(?:auto|std::shared_ptr<\w+>)\s+' + re.escape(owner) + r'\s*=\s*([^;]+);', body_before):
                pass
            if lm and SELFISH_CALL.fullmatch(' '.join(lm.group(1).split())):
                selfish = True
                self_expr = ' '.join(lm.group(1).split())
        cm_ = re.fullmatch(r'std::static_pointer_cast<\w+>\(((?:shared_from_this|sharedView)\(\))\)', owner)
        if cm_:
            # The guard needs only the object's life, not its type.
            guard_owner = cm_.group(1)
        # Another object's life (or no this at all): the body keeps its
        # pointer, now a plain one that the guard keeps valid.
        foreign = not selfish or is_static_method(path, cls, method)
        if foreign and not re.fullmatch(r'[\w.]+(?:\(\))?|std::static_pointer_cast<\w+>\([\w.]+\(\)\)', owner):
            report.append(f'{path}:{decl_line}: owner `{owner}` is not this object')
            continue
        scope_end = block_end(text, d.end())
        pos = d.end()
        converted = 0
        while True:
            m = re.compile(r'\[([^\[\]]*)\]').search(text, pos, scope_end)
            if not m:
                break
            items = [x.strip() for x in m.group(1).split(',')]
            if 'weak' not in items:
                pos = m.end()
                continue
            if inside_lambda(text, d.end(), m.start()):
                report.append(f'{path}:{line_of(text, m.start())}: inside another guarded lambda')
                pos = m.end()
                continue
            lam = parse_lambda(text, m.start())
            if not lam:
                report.append(f'{path}:{line_of(text, m.start())}: lambda not parsed')
                pos = m.end()
                continue
            # Guarded lambdas inside this one first: once this one runs
            # guarded, theirs can name the owner through this.
            inner_owner = None if foreign else simplify_owner(self_expr)
            nested = convert_nested(lam['body'], inner_owner, self_expr)
            if nested is None:
                report.append(f'{path}:{line_of(text, m.start())}: a guarded lambda inside needs a hand')
                pos = m.end()
                continue
            backup = text
            if nested != lam['body']:
                text = text[:lam['bs'] + 1] + nested + text[lam['be']:]
                lam = parse_lambda(text, m.start())
            g = strip_guard(lam['body'])
            if not g:
                split = None if foreign else split_guard(lam, items, simplify_owner(self_expr), self_expr)
                if split:
                    text = text[:lam['lb']] + split + text[lam['be'] + 1:]
                    converted += 1
                    pos = lam['lb'] + len(split)
                    scope_end = block_end(text, d.end())
                    continue
                report.append(f'{path}:{line_of(text, m.start())}: guard shape')
                text = backup
                pos = m.end()
                continue
            name, newbody = g
            r = (rewrite_foreign_body(name, newbody) if foreign
                 else rewrite_body(name, newbody, lam['params'], self_expr))
            if not r:
                report.append(f'{path}:{line_of(text, m.start())}: body needs a hand')
                text = backup
                pos = m.end()
                continue
            newbody, uses = r
            caps = [x for x in items if x != 'weak']
            if uses:
                first = (name + ' = ' + owner + '.get()') if foreign else 'this'
                if caps and caps[0] == '&':
                    caps.insert(1, first)
                else:
                    caps.insert(0, first)
            lam_text = text[lam['lb']:lam['bs'] + 1]
            head = '[' + ', '.join(caps) + ']' + text[lam['rb'] + 1:lam['bs'] + 1]
            start, end = lam['lb'], lam['be'] + 1
            replacement = None
            # A control's whole action: a member-pointer target.
            call = newbody.strip()
            target_cls = cls
            if foreign:
                target_cls = d.group(2)
                if name and call.startswith(name + '->'):
                    call = call[len(name) + 2:]
                else:
                    call = ''
            before = text[:start].rstrip()
            tm = re.match(r'\s*(?:,\s*([^()]*?(?:\([^()]*\))?[^()]*?))?\)', text[end:])
            key = f'{path}:{line_of(text, start)}'
            params = lam['params'].strip()
            pm = re.fullmatch(r'(?:UIControl|UIGestureRecognizer)\s*&\s*(\w+)?', params)
            cm = re.fullmatch(r'(?:this->)?(\w+)\((\w*)\);', call)
            if (before.endswith('addAction(') and tm and cm and key not in no_target
                    and (params == '' or pm)
                    and (cm.group(2) == '' or (pm and cm.group(2) == pm.group(1)))):
                events = tm.group(1)
                target_owner = self_expr if guard_owner in ('weak_from_this()', 'shared_from_this()', 'sharedView()') else guard_owner
                a = before.rfind('addAction(')
                text = (text[:a] + 'addTarget(' + target_owner + ', &' + target_cls + '::' + cm.group(1)
                        + (', ' + events.strip() if events else '') + ')' + text[end + tm.end():])
                converted += 1
                pos = a
                scope_end = block_end(text, d.end())
                continue
            # A target-action already keyed on the owner: the control or
            # recogniser runs it only while the owner lives and holds it
            # for the call.
            am = re.search(r'addTarget\(\s*weak\s*,\s*$', before)
            if am:
                a = am.start()
                target_owner = self_expr if guard_owner in ('weak_from_this()', 'shared_from_this()', 'sharedView()') else guard_owner
                em = re.match(r'\s*(?:,\s*([^()]*?(?:\([^()]*\))?[^()]*?))?\)', text[end:])
                sm = re.fullmatch(r'(\w+)\s*&\s*(\w+)?', params)
                cm2 = re.fullmatch(r'(?:this->)?(\w+)\(((?:static_cast<\w+&>\()?(\w*)\)?)\);', call)
                if (em and cm2 and key not in no_target and (params == '' or sm)
                        and (cm2.group(3) == '' or (sm and cm2.group(3) == sm.group(2)))
                        and (cm2.group(2) == cm2.group(3) or cm2.group(2).startswith('static_cast'))):
                    events = em.group(1)
                    text = (text[:a] + 'addTarget(' + target_owner + ', &' + target_cls + '::' + cm2.group(1)
                            + (', ' + events.strip() if events else '') + ')' + text[end + em.end():])
                    converted += 1
                    pos = a
                    scope_end = block_end(text, d.end())
                    continue
                replacement = head + newbody + '}'
                text = text[:a] + 'addTarget(' + guard_owner + ', ' + replacement + text[end:]
                converted += 1
                pos = a + len('addTarget(' + guard_owner + ', ' + replacement)
                scope_end = block_end(text, d.end())
                continue
            replacement = 'weakGuard(' + guard_owner + ', ' + head + newbody + '})'
            text = text[:start] + replacement + text[end:]
            converted += 1
            pos = start + len(replacement)
            scope_end = block_end(text, d.end())
        if converted:
            # What is left hands the owner on as a plain argument.
            scope = text[d.end():scope_end]
            if not re.search(r'\[[^\[\]]*\bweak\b[^\[\]]*\]', scope) and 'weak.' not in scope:
                scope = re.sub(r'(?<=[(,])(\s*)weak(?=\s*[,)])', lambda mm: mm.group(1) + guard_owner, scope)
                text = text[:d.end()] + scope + text[scope_end:]
                scope_end = d.end() + len(scope)
        if converted and not re.search(r'\bweak\b', text[d.end():scope_end]):
            text = text[:d.start()] + text[d.end():]
    if text != original:
        if 'weakGuard(' in text:
            text = add_include(text)
        open(path, 'w', encoding='utf-8').write(text)


def main(argv):
    no_target = set()
    files = []
    it = iter(argv)
    for a in it:
        if a == '--no-target':
            no_target.add(next(it))
        else:
            files.append(a)
    report = []
    for f in files:
        process(f, no_target, report)
    for r in report:
        print(r)


if __name__ == '__main__':
    main(sys.argv[1:])
