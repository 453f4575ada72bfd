<?xml version="1.0" encoding="UTF-8"?>
<!-- The total specificities: per term, its frequency and specificity in every part. The first
     row names the parts.
     A real corpus gives millions of cells, which a browser takes minutes to lay out as one table.
     So the rows are cut into pages of a few hundred thousand cells (elementN.html, then
     elementN-2.html, ...; the parameter "page" chooses one, and each page but the last names the
     next with rel="next"), and a page into blocks of rows, each its own table of fixed column
     widths that the browser leaves aside until it is scrolled to. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="commun.xsl"/>

  <xsl:param name="page" select="1"/>

  <xsl:variable name="cellesParPage" select="250000"/>
  <xsl:variable name="lignesParPageMax" select="5000"/>
  <xsl:variable name="lignesParBloc" select="50"/>

  <xsl:template match="contenu" priority="1">
    <xsl:variable name="parties" select="count(tgsp[1]/c)"/>
    <xsl:variable name="lignes" select="tgsp[position() &gt; 1]"/>
    <!-- The pages are named after the element file, whose number its memo file carries. -->
    <xsl:variable name="numero"
                  select="number(substring-before(substring-after(/element/*[self::entete or self::entete2]/memo/@file,
                                                                  'memo'), '.xml'))"/>
    <xsl:variable name="parPage">
      <xsl:choose>
        <xsl:when test="string($numero) = 'NaN' or count($lignes) = 0">
          <xsl:value-of select="count($lignes) + 1"/>
        </xsl:when>
        <xsl:when test="floor($cellesParPage div (2 * $parties + 1)) &lt; 1">1</xsl:when>
        <xsl:when test="floor($cellesParPage div (2 * $parties + 1)) &gt; $lignesParPageMax">
          <xsl:value-of select="$lignesParPageMax"/>
        </xsl:when>
        <xsl:otherwise><xsl:value-of select="floor($cellesParPage div (2 * $parties + 1))"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="pages" select="ceiling(count($lignes) div $parPage)"/>
    <xsl:variable name="ici"
                  select="$lignes[position() &gt; ($page - 1) * $parPage and position() &lt;= $page * $parPage]"/>
    <xsl:variable name="largeur" select="concat('width: ', 14 + 8 * $parties, 'em')"/>
    <div class="contenu">
      <xsl:apply-templates select="para"/>
      <xsl:if test="$pages &gt; 1">
        <nav class="pages">
          <xsl:for-each select="$lignes[position() mod $parPage = 1 or $parPage = 1][position() &lt;= $pages]">
            <xsl:variable name="k" select="position()"/>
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
          </xsl:for-each>
        </nav>
      </xsl:if>
      <table class="grille totale entete" style="{$largeur}">
        <xsl:call-template name="colonnes"><xsl:with-param name="parties" select="tgsp[1]/c"/></xsl:call-template>
        <xsl:apply-templates select="tgsp[1]"/>
      </table>
      <xsl:for-each select="$ici[position() mod $lignesParBloc = 1]">
        <xsl:variable name="b" select="position()"/>
        <div class="bloc">
          <table class="grille totale" style="{$largeur}">
            <xsl:call-template name="colonnes"><xsl:with-param name="parties" select="../tgsp[1]/c"/></xsl:call-template>
            <xsl:apply-templates
                select="$ici[position() &gt; ($b - 1) * $lignesParBloc and position() &lt;= $b * $lignesParBloc]"/>
          </table>
        </div>
      </xsl:for-each>
    </div>
  </xsl:template>

  <!-- The same widths in every table of the grid, so that the blocks' columns line up. -->
  <xsl:template name="colonnes">
    <xsl:param name="parties"/>
    <colgroup>
      <col class="terme"/>
      <xsl:for-each select="$parties"><col class="frequence"/><col class="specificite"/></xsl:for-each>
    </colgroup>
  </xsl:template>

  <xsl:template match="tgsp[1]">
    <tr>
      <th><xsl:value-of select="t"/></th>
      <xsl:for-each select="c"><th colspan="2"><xsl:value-of select="@f"/></th></xsl:for-each>
    </tr>
  </xsl:template>

  <!-- "***" stands for beyond 50 either way: it takes the colour of neither side. -->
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
