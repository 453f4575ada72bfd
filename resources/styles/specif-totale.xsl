<?xml version="1.0" encoding="UTF-8"?>
<!-- The total specificities: per term, its frequency and specificity in every part. The first
     row names the parts.
     A real corpus gives millions of cells, which a browser takes minutes to lay out as one table.
     So the rows are cut into pages of about a hundred thousand cells (elementN.html, then
     elementN-2.html, ...; the parameter "page" chooses one, and each page but the last names the
     next with rel="next"), and a page into blocks of rows of fixed column widths (the template
     "blocs" of commun.xsl). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="commun.xsl"/>

  <xsl:param name="page" select="1"/>

  <xsl:variable name="cellesParPage" select="120000"/>
  <xsl:variable name="lignesParPageMax" select="5000"/>

  <xsl:template match="contenu" priority="1">
    <xsl:variable name="parties" select="count(tgsp[1]/c)"/>
    <xsl:variable name="nombre" select="count(tgsp) - 1"/>
    <!-- The pages are named after the element file, whose number its memo file carries. -->
    <xsl:variable name="numero"
                  select="number(substring-before(substring-after(/element/*[self::entete or self::entete2]/memo/@file,
                                                                  'memo'), '.xml'))"/>
    <!-- A page holds at most cellesParPage cells and lignesParPageMax rows, and one row at
         least; a file that names no element (nor its pages) holds all its rows on one page. -->
    <xsl:variable name="brut" select="floor($cellesParPage div (2 * $parties + 1))"/>
    <xsl:variable name="borne"
                  select="$brut + ($brut &lt; 1) * (1 - $brut) - ($brut &gt; $lignesParPageMax) * ($brut - $lignesParPageMax)"/>
    <xsl:variable name="seule" select="string($numero) = 'NaN' or $nombre &lt; 1"/>
    <xsl:variable name="parPage" select="$seule * ($nombre + 1) + not($seule) * $borne"/>
    <xsl:variable name="pages" select="ceiling($nombre div $parPage)"/>
    <!-- The page's rows, the header row being the first. -->
    <xsl:variable name="avant" select="1 + ($page - 1) * $parPage"/>
    <xsl:variable name="dernier" select="$avant + $parPage"/>
    <xsl:variable name="ici" select="tgsp[position() &gt; $avant and position() &lt;= $dernier]"/>
    <!-- The same widths in every table of the grid, so that the blocks' columns line up. -->
    <xsl:variable name="largeur" select="concat('width: ', 14 + 8 * $parties, 'em')"/>
    <xsl:variable name="colonnes">
      <colgroup>
        <col class="terme"/>
        <xsl:for-each select="tgsp[1]/c"><col class="frequence"/><col class="specificite"/></xsl:for-each>
      </colgroup>
    </xsl:variable>
    <div class="contenu">
      <xsl:apply-templates select="para"/>
      <xsl:if test="$pages &gt; 1">
        <nav class="pages">
          <xsl:call-template name="pages">
            <xsl:with-param name="pages" select="$pages"/>
            <xsl:with-param name="numero" select="$numero"/>
          </xsl:call-template>
        </nav>
      </xsl:if>
      <table class="grille totale entete" style="{$largeur}">
        <xsl:copy-of select="$colonnes"/>
        <xsl:apply-templates select="tgsp[1]"/>
      </table>
      <xsl:call-template name="blocs">
        <xsl:with-param name="lignes" select="$ici"/>
        <xsl:with-param name="classe" select="'grille totale'"/>
        <xsl:with-param name="style" select="$largeur"/>
        <xsl:with-param name="colonnes" select="$colonnes"/>
      </xsl:call-template>
    </div>
  </xsl:template>

  <!-- The links to pages k to `pages`, the page shown marked, its neighbours named as such. -->
  <xsl:template name="pages">
    <xsl:param name="pages"/>
    <xsl:param name="numero"/>
    <xsl:param name="k" select="1"/>
    <xsl:if test="$k &lt;= $pages">
      <a>
        <xsl:attribute name="href">
          <xsl:value-of select="concat('element', $numero)"/>
          <xsl:if test="$k &gt; 1"><xsl:value-of select="concat('-', $k)"/></xsl:if>
          <xsl:text>.html</xsl:text>
        </xsl:attribute>
        <xsl:choose>
          <xsl:when test="$k = $page"><xsl:attribute name="class">courant</xsl:attribute></xsl:when>
          <xsl:when test="$k = $page + 1"><xsl:attribute name="rel">next</xsl:attribute></xsl:when>
          <xsl:when test="$k = $page - 1"><xsl:attribute name="rel">prev</xsl:attribute></xsl:when>
        </xsl:choose>
        <xsl:value-of select="$k"/>
      </a>
      <xsl:call-template name="pages">
        <xsl:with-param name="pages" select="$pages"/>
        <xsl:with-param name="numero" select="$numero"/>
        <xsl:with-param name="k" select="$k + 1"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="tgsp[1]">
    <tr>
      <th><xsl:value-of select="t"/></th>
      <xsl:for-each select="c"><th colspan="2"><xsl:value-of select="@f"/></th></xsl:for-each>
    </tr>
  </xsl:template>

  <!-- A score takes the colour of its sign, "+***" and "-***" (beyond 50) too. -->
  <xsl:template match="tgsp">
    <tr>
      <td><xsl:value-of select="t"/></td>
      <xsl:for-each select="c">
        <td><xsl:value-of select="@f"/></td>
        <td>
          <xsl:choose>
            <xsl:when test="starts-with(@spf, '+')"><xsl:attribute name="class">positif</xsl:attribute></xsl:when>
            <xsl:when test="starts-with(@spf, '-')"><xsl:attribute name="class">negatif</xsl:attribute></xsl:when>
          </xsl:choose>
          <xsl:value-of select="@spf"/>
        </td>
      </xsl:for-each>
    </tr>
  </xsl:template>
</xsl:stylesheet>
